/*
 * Breaks HTTP responses at chosen points and checks which error the client raises and what its
 * text says. Each test registers a faulty reply on the loopback server, requests it through a
 * Session or get_once, and examines what was thrown. A failure once the body has begun must be a
 * BodyReadError that carries the address, while silence before the headers must count as a
 * time-out. The slow tests replace the default limits with one-second ones so that they end soon.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "loopback.hpp"
#include "engine/fetch/errors.hpp"
#include "engine/fetch/session.hpp"
#include "support/error_kind.hpp"

using morlain::http::BodyReadError;
using morlain::http::Limits;
using morlain::http::Session;

namespace {

// Runs `request` and returns the BodyReadError's text, failing the test when there is none.
std::string body_read_error_of(const std::function<void()>& request)
{
    // Handlers are tried in order, so the specific one stands first. Any other exception is
    // recorded without ending the test, and the empty text returned then fails the callers'
    // searches too.
    try {
        request();
    } catch (const BodyReadError& error) {
        return error.what();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another error: " << error.what();
        return {};
    }
    // Reached when the request returned normally, which means the break went unnoticed.
    ADD_FAILURE() << "no BodyReadError";
    return {};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class HttpBodyBreak : public Loopback {};

TEST_F(HttpBodyBreak, ABodyThatBreaksOffAfterTheHeadersIsABodyReadError)
{
    // cut_after is where the reply is broken off: the first row sends 1234 of the 10000 bytes its
    // Content-Length promises, the second none of its 500.
    const struct {
        const char* name;
        fixture::Reply reply;
        const char* reason;  // part of the error's text
    } rows[] = {
        {"fewer bytes than Content-Length", {.body = std::string(10000, 'x'), .cut_after = 1234},
         "Connection broken: response ended after 1234 bytes, 10000 expected ("},
        {"closed right after the headers", {.body = std::string(500, 'x'), .cut_after = 0},
         "response ended after 0 bytes, 500 expected"},
        {"chunk cut short", {.chunks = {"hello ", "world"}, .cut_after = 8}, "Connection broken: "},
        {"malformed chunk size", {.chunks = {"hello"}, .malformed_chunk = true}, "chunked-encoding"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's index, taken from its position in the array, gives each row its own target,
        // such as /broken/0. The loop must bind by reference for this subtraction to work.
        const std::string target = std::string("/broken/") + std::to_string(&row - rows);
        server.on("GET", target, row.reply);
        const std::string address = url(target);

        // The same broken reply is fetched in three ways, whole, as a one-off and streamed, and
        // each must report it alike.
        const std::string whole = body_read_error_of([&] { Session(connections, without_waits).get(address); });
        const std::string once =
            body_read_error_of([&] { morlain::http::get_once(connections, address, without_waits); });
        std::string streamed_bytes;
        const std::string streamed = body_read_error_of([&] {
            Session(connections, without_waits).get_streamed(address,
                                                             [&](std::string_view piece) { streamed_bytes += piece; });
        });

        // The text must also stay on one line, whichever way the body was read.
        for (const std::string& text : {whole, once, streamed}) {
            EXPECT_TRUE(contains(text, row.reason)) << text;
            EXPECT_TRUE(contains(text, address)) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        }
        // Pieces that arrived before the break have already gone to the callback, so the first row
        // leaves exactly 1234 bytes there. Chunked rows are left out because their content is in
        // chunks, not in body.
        if (row.reply.chunks.empty()) {
            EXPECT_EQ(streamed_bytes, row.reply.body.substr(0, row.reply.cut_after));
        }
    }
}

TEST_F(HttpBodyBreak, ARedirectToABrokenBodyNamesTheFinalAddress)
{
    server.on("GET", "/viewer", {.redirect_to = "/broken.pdf"});
    server.on("GET", "/broken.pdf", {.body = std::string(3000, 'p'), .cut_after = 1000});

    // The error must name the address whose body broke, /broken.pdf, and not the /viewer address
    // that was asked for.
    const std::string text = body_read_error_of([&] { Session(connections, without_waits).get(url("/viewer")); });

    EXPECT_TRUE(contains(text, "(" + url("/broken.pdf") + ")")) << text;
}

// Timing-dependent: the transfer is given up after a one-second stall, and not made again.
class HttpSlow : public Loopback {
protected:
    const Limits one_second_stall{.low_speed_time = std::chrono::seconds(1), .retry = {.retries = 0}};
    const std::chrono::milliseconds longer_than_the_stall{20'000};
};

TEST_F(HttpSlow, AStallDuringTheBodyIsABodyReadError)
{
    // The delay applies to the body's pieces, so the headers have arrived by the time the transfer
    // stalls.
    server.on("GET", "/stalls", {.body = "never comes", .delay_per_piece = longer_than_the_stall});

    const std::string text =
        body_read_error_of([&] { Session(connections, one_second_stall).get(url("/stalls")); });

    EXPECT_TRUE(contains(text, "Connection broken: ")) << text;
    EXPECT_TRUE(contains(text, url("/stalls"))) << text;
}

TEST_F(HttpSlow, AStallBeforeTheHeadersIsARequestThatTimedOut)
{
    // Here the headers themselves are held back, so there is no body to break and the error is of
    // another kind.
    server.on("GET", "/silent", {.body = "late", .delay_headers = longer_than_the_stall});

    EXPECT_EQ(support::kind_thrown([&] { Session(connections, one_second_stall).get(url("/silent")); }),
              tessivar::ErrorKind::timed_out);
}

TEST_F(HttpSlow, ATrickleThatOutlastsTheTotalTimeIsABodyReadError)
{
    // Four bytes a second pass the stall rule; only the total time stops them.
    server.on("GET", "/trickles", {.body = std::string(200, 't'), .delay_per_piece = std::chrono::milliseconds(500),
                                   .piece_size = 2});
    // In full the reply would take about 50 seconds: 200 bytes in pieces of 2 make 100 pieces,
    // half a second apart.
    const Limits one_second_in_all{.total_time = std::chrono::seconds(1)};
    const auto start = std::chrono::steady_clock::now();

    const std::string text = body_read_error_of([&] { Session(connections, one_second_in_all).get(url("/trickles")); });

    EXPECT_TRUE(contains(text, "Connection broken: ")) << text;
    EXPECT_TRUE(contains(text, url("/trickles"))) << text;
    // Twenty seconds is far below those 50, so passing shows the transfer was cut off, with slack
    // left for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, longer_than_the_stall);
}

