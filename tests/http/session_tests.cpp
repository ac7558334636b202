/*
 * Checks what a session hands back for answers of many shapes: redirects, escaped addresses, HEAD
 * and headers-only requests, cookies, gzip bodies, the size cap and errors. The HttpSession tests
 * register replies on the loopback server, send requests through a Session built on the fixture's
 * `connections`, then compare the Response and often the server's log of requests. Several keep
 * one session for a second request, to show that the first left nothing behind in it. Where an
 * exception is due, ADD_FAILURE right after the call turns a missing one into a failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <support/gzip.hpp>

#include "loopback.hpp"
#include "engine/fetch/errors.hpp"
#include "engine/fetch/session.hpp"
#include "engine/fetch/url.hpp"

using morlain::http::get_once;
using morlain::http::HttpStatusError;
using morlain::http::Limits;
using morlain::http::RequestError;
using morlain::http::Response;
using morlain::http::Session;
using support::gzip;

namespace {

using Requests = std::vector<std::string>;

}  // namespace

class HttpSession : public Loopback {};

// final_url must be the address that answered, not the one asked for; both requests appear in the
// server's log in order.
TEST_F(HttpSession, GetFollowsRedirectsToTheFinalAddress)
{
    server.on("GET", "/gpss2/old?!!FRURLX1", {.redirect_to = "/gpss2/new?!!FRURLX1"});
    server.on("GET", "/gpss2/new?!!FRURLX1", {.body = "<p>moved here</p>"});

    const Response response = Session(connections).get(url("/gpss2/old?!!FRURLX1"));

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.final_url, url("/gpss2/new?!!FRURLX1"));
    EXPECT_EQ(response.body, "<p>moved here</p>");
    EXPECT_EQ(response.content_type, "text/html; charset=utf-8");
    // The extra brackets keep the preprocessor from taking the comma inside the braces as one
    // between macro arguments.
    EXPECT_EQ(server.requests(), (Requests{"GET /gpss2/old?!!FRURLX1", "GET /gpss2/new?!!FRURLX1"}));
}

// A space becomes %20, a quotation mark %22 and a bar %7C, while 圖 is encoded byte by byte from
// its UTF-8 form, E5 9C 96. The separators / ? and = stay, since they give the address its
// structure.
TEST_F(HttpSession, CharactersAnAddressCannotHoldAreSentPercentEncoded)
{
    server.on("GET", "/gpss2/a%20b%E5%9C%96.pdf?q=%22x%22%7C1", {.body = "found"});

    const Response response = Session(connections).get(url("/gpss2/a b圖.pdf?q=\"x\"|1"));

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(server.requests(), Requests{"GET /gpss2/a%20b%E5%9C%96.pdf?q=%22x%22%7C1"});
    // Encoding the % again would give /a%2520b, which names another resource, so an address that
    // is already escaped must pass through unchanged.
    EXPECT_EQ(morlain::http::escaped_url("/a%20b"), "/a%20b") << "escapes stay as written";
}

// HEAD comes first on purpose: if its method or its refusal to follow redirects stuck to the
// session, the GET after it would stop at 302 with an empty body. The log shows one HEAD and then
// the two GETs of a followed redirect.
TEST_F(HttpSession, HeadDoesNotFollowRedirectsAndLeavesLaterGetsAsTheyWere)
{
    server.on("GET", "/a.pdf", {.redirect_to = "/b.pdf"});
    server.on("GET", "/b.pdf", {.body = "%PDF-1.4"});
    Session session(connections);

    const Response head = session.head(url("/a.pdf"));
    const Response get = session.get(url("/a.pdf"));

    EXPECT_EQ(head.status, 302);
    EXPECT_EQ(head.final_url, url("/a.pdf"));
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "%PDF-1.4");
    EXPECT_EQ(server.requests(), (Requests{"HEAD /a.pdf", "GET /a.pdf", "GET /b.pdf"}));
}

// The body of 200,000 bytes is left unread. The second request on the same session proves that the
// remains of that body are not mistaken for the next answer.
TEST_F(HttpSession, HeadersOnlyGetFollowsRedirectsAndLeavesTheBody)
{
    server.on("GET", "/viewer", {.redirect_to = "/viewer/page"});
    server.on("GET", "/viewer/page", {.body = std::string(200'000, 'v')});
    server.on("GET", "/next", {.body = "next"});
    Session session(connections);

    const Response response = session.get_headers_only(url("/viewer"));
    const Response next = session.get(url("/next"));

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.final_url, url("/viewer/page"));
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(next.body, "next");
}

TEST_F(HttpSession, HeadersOnlyGetEndsWithTheFinalHeadersWhateverTheBodyDoes)
{
    // A body that has not come within a second would fail the request, so none may be waited for.
    const Limits one_second_stall{.low_speed_time = std::chrono::seconds(1)};
    // Covers answers with a late body, an empty one, none by definition (204 and 304), and an
    // error page. The late body would take 20 s against a one-second window, so waiting for it
    // would fail the request.
    const struct {
        const char* name;
        fixture::Reply reply;
    } rows[] = {
        {"body stalls after the headers", {.body = "late", .delay_per_piece = std::chrono::seconds(20)}},
        {"empty body", {.content_type = "text/plain"}},
        {"no content", {.status = 204}},
        {"not modified", {.status = 304}},
        {"error status with a body", {.status = 404, .body = "<html>gone</html>"}},
    };
    server.on("GET", "/next", {.body = "next"});
    Session session(connections, one_second_stall);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = "/viewer/" + std::to_string(&row - rows);
        server.on("GET", target, row.reply);

        const Response response = session.get_headers_only(url(target));

        EXPECT_EQ(response.status, row.reply.status);
        EXPECT_EQ(response.final_url, url(target));
        EXPECT_EQ(response.content_type, row.reply.content_type);
        EXPECT_EQ(response.body, "");
        // Repeated after each row, because a badly ended headers-only transfer would show up only
        // in the session's next request.
        EXPECT_EQ(session.get(url("/next")).body, "next");
    }
}

// Pins the edges of the range: 399 passes, 599 throws. A status without a well-known phrase, such
// as 599, gets a text without the colon and phrase. HEAD is used since it returns the status
// without following the 302 or reading a body.
TEST_F(HttpSession, AnErrorStatusThrowsForStatuses400To599)
{
    const struct {
        const char* name;
        int status;
        const char* expected_text;  // nullptr: no error
    } rows[] = {
        {"ok", 200, nullptr},
        {"redirect not followed", 302, nullptr},
        {"just below the errors", 399, nullptr},
        {"not found", 404, "404 Client Error: Not Found for url: "},
        {"server error", 500, "500 Server Error: Internal Server Error for url: "},
        {"unnamed server error", 599, "599 Server Error for url: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = "/status/" + std::to_string(row.status);
        server.on("HEAD", target, {.status = row.status});
        const Response response = Session(connections).head(url(target));
        ASSERT_EQ(response.status, row.status);
        if (!row.expected_text) {
            EXPECT_NO_THROW(morlain::http::throw_on_error_status(response));
            // Must leave the row here: expected_text is null, and the comparison below would build
            // a string from it.
            continue;
        }
        try {
            morlain::http::throw_on_error_status(response);
            ADD_FAILURE() << "no HttpStatusError";
        } catch (const HttpStatusError& error) {
            EXPECT_EQ(error.what(), row.expected_text + url(target));
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::http_status);
            EXPECT_EQ(error.http_status(), row.status);
            EXPECT_EQ(error.url(), url(target));
        }
    }
}

// page_not_ok builds the error directly and applies no 400 to 599 rule, so a 301 is accepted. Its
// kind, page_status, sets it apart from the http_status errors of throw_on_error_status.
TEST(HttpStatus, APageThatDoesNotAnswer200IsAPageStatusNamingThePage)
{
    const HttpStatusError error = HttpStatusError::page_not_ok(301, "https://gpss.example/page?!!FRURLTWI1B", 2);

    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(error.what(), "HTTP 301：https://gpss.example/page?!!FRURLTWI1B");
    EXPECT_EQ(error.kind(), tessivar::ErrorKind::page_status);
    EXPECT_EQ(error.http_status(), 301);
    EXPECT_EQ(error.attempts(), 2);
    EXPECT_EQ(error.url(), "https://gpss.example/page?!!FRURLTWI1B");
}

// Needs no server, so it uses no fixture and makes its own pool. The lambdas hold the pool and the
// address by reference, and both outlive the loop that calls them.
TEST(HttpRefused, NoListenerIsARequestErrorNamingTheAddress)
{
    const std::string address = refused_address();
    morlain::http::ConnectionPool connections;
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"session get", [&] { Session(connections, without_waits).get(address); }},
        {"session head", [&] { Session(connections, without_waits).head(address); }},
        {"one-off get", [&] { get_once(connections, address, without_waits); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        try {
            request();
            ADD_FAILURE() << "no RequestError";
        } catch (const RequestError& error) {
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::no_connection);
            EXPECT_NE(std::string(error.what()).find(address), std::string::npos) << error.what();
        }
    }
}

// The log holds six requests in the order sent: 0 is the login, which has no cookie yet, 1 to 4
// are the session's four kinds of request, and 5 is the one-off get, which must not carry the
// session's cookie although it shares the connections.
TEST_F(HttpSession, CookiesGoWithEveryLaterRequestOfTheSessionButNotWithAOneOffGet)
{
    server.on("GET", "/login", {.headers = {{"Set-Cookie", "JSESSIONID=abc123; Path=/"}}});
    server.on("GET", "/page", {.body = "page"});
    Session session(connections);
    session.get(url("/login"));

    session.get(url("/page"));
    session.get_streamed(url("/page"), [](std::string_view) {});
    session.get_headers_only(url("/page"));
    session.head(url("/page"));
    get_once(connections, url("/page"));

    const auto received = server.received();
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[0].header("Cookie"), "");
    for (std::size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(received[i].line());
        EXPECT_EQ(received[i].header("Cookie"), "JSESSIONID=abc123");
    }
    EXPECT_EQ(received[5].header("Cookie"), "");
}

// The server sends the compressed bytes, yet both ways of asking must give the page as it was
// before gzip, so callers never need to look at Content-Encoding.
TEST_F(HttpSession, ContentCodingIsRemoved)
{
    const std::string page = "<html><body>" + std::string(5000, 'g') + "</body></html>";
    server.on("GET", "/zipped", {.body = gzip(page), .headers = {{"Content-Encoding", "gzip"}}});

    EXPECT_EQ(Session(connections).get(url("/zipped")).body, page);
    EXPECT_EQ(get_once(connections, url("/zipped")).body, page);
}

// The cap is inclusive: a body of exactly 1000 bytes passes, one of 5000 fails. The error names
// the method, the address and the cap in bytes.
TEST_F(HttpSession, ABodyPastTheCapIsARequestError)
{
    server.on("GET", "/big", {.body = std::string(5000, 'b')});
    server.on("GET", "/fits", {.body = std::string(1000, 'f')});
    const Limits limits{.body_cap = 1000};

    EXPECT_EQ(Session(connections, limits).get(url("/fits")).body.size(), 1000u);
    try {
        Session(connections, limits).get(url("/big"));
        ADD_FAILURE() << "no RequestError";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.kind(), tessivar::ErrorKind::body_too_large);
        EXPECT_EQ(std::string(error.what()), "GET " + url("/big") + " failed: the body exceeds the cap of 1000 bytes");
    }
}
