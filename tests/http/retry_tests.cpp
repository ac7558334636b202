/*
 * Runs requests against a scripted loopback server and checks when a failed one is made again, how
 * long the client waits before that, and what the caller gets in the end. The HttpRetry tests take
 * their limits from recording(), whose sleep hook appends each wait to the shared `waits` and
 * returns at once, so nothing sleeps between attempts. A script of replies is registered for a
 * target first, then the request runs inside capture_lines or bare, and last the response, the
 * server's log and `waits` are compared. For a request that must fail, the exception kept in
 * Captured goes to attempts_told. The HttpLimits test sends nothing and only relates default
 * values to each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "loopback.hpp"
#include "engine/fetch/errors.hpp"
#include "engine/fetch/session.hpp"
#include "support/captured_lines.hpp"

using morlain::http::get_once;
using morlain::http::Limits;
using morlain::http::Response;
using morlain::http::Session;
using std::chrono::milliseconds;
using support::capture_lines;
using support::Captured;
using tessivar::ErrorKind;
using Requests = std::vector<std::string>;

namespace {

// The body "maintenance" differs from ready's, so a test can tell a 503 handed to the caller from
// a retry that succeeded.
const fixture::Reply busy{.status = 503, .body = "maintenance"};
const fixture::Reply ready{.body = "ready"};

// How many attempts the toolkit's error that `captured` holds tells of; 0 when it holds none.
int attempts_told(const Captured& captured)
{
    // std::rethrow_exception must not be given a null pointer, so the case without an error has to
    // leave before the try block.
    if (!captured.error_kind())
        return 0;
    // An exception_ptr shows its object only by being thrown again. The handler takes the base
    // class by reference, so derived errors are read too, while an exception of another type would
    // leave this function. rethrow_exception never returns, hence no return after the block.
    try {
        std::rethrow_exception(captured.error);
    } catch (const tessivar::Error& error) {
        return error.attempts();
    }
}

// `seconds` from now as an HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string http_date_in(std::chrono::seconds seconds)
{
    using namespace std::chrono;
    // Sunday stands first because weekday::c_encoding() gives 0 for it. Fixed English names keep
    // the date independent of the locale, as HTTP requires.
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Rounding down to whole seconds can bring the date up to a second nearer: asked for 5 s at
    // 12:00:00.9, it gives 12:00:05, only 4.1 s away. Bounds on a wait worked out from it need
    // that slack.
    const auto when = floor<std::chrono::seconds>(system_clock::now()) + seconds;
    // system_clock counts in UTC, so rounding down to days gives midnight UTC, and what is left of
    // `when` is the time of day that GMT calls for.
    const auto day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss time{when - day};
    char text[64];
    // Months count from 1 and the table from 0, so November, 11, reads entry 10. The casts matter
    // because snprintf cannot convert its arguments: %u needs an unsigned and %d an int. The text
    // takes 29 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%s, %02u %s %d %02d:%02d:%02d GMT", weekdays[weekday{day}.c_encoding()],
                  static_cast<unsigned>(date.day()), months[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

// Limits whose waits are recorded instead of slept.
class HttpRetry : public Loopback {
protected:
    // Filled in the order of the retries. It keeps growing for as long as one test runs, so a test
    // that loops over rows clears it before each request.
    std::vector<milliseconds> waits;
    // Only the first wait and the sleep function are set; the number of retries and the time
    // limits keep their defaults. The lambda holds `this`, so these limits must not be used after
    // the fixture is gone.
    Limits recording(milliseconds first_wait = morlain::http::default_first_wait)
    {
        return {.retry = {.first_wait = first_wait, .sleep = [this](milliseconds wait) { waits.push_back(wait); }}};
    }
};

// 429, 502, 503, 504 and a body cut short are retried, while 404 and 500 come back after one
// request. Running out of attempts on a bad status is not an exception here: the last answer is
// returned as it is, with its status and body.
TEST_F(HttpRetry, PassingFailuresAreAskedAgainUpToThreeTimesAndOthersOnce)
{
    const std::string page(5000, 'p');
    const struct {
        const char* name;
        // A row may list fewer replies than the requests it expects: "503 for good" holds one
        // reply for three requests and counts on the server giving its last reply again.
        std::vector<fixture::Reply> replies;
        // Serves three checks: requests seen by the server, attempts told by the response, and,
        // less one, the waits.
        std::size_t requests;
        long status;
        std::string body;
    } rows[] = {
        {"503 twice, then 200", {busy, busy, ready}, 3, 200, "ready"},
        {"429, then 200", {{.status = 429}, ready}, 2, 200, "ready"},
        {"502, then 200", {{.status = 502}, ready}, 2, 200, "ready"},
        {"504, then 200", {{.status = 504}, ready}, 2, 200, "ready"},
        {"503 for good", {busy}, 3, 503, "maintenance"},
        {"404", {{.status = 404, .body = "gone"}}, 1, 404, "gone"},
        {"500", {{.status = 500, .body = "broken"}}, 1, 500, "broken"},
        {"body cut off once, then whole", {{.body = page, .cut_after = 1000}, {.body = page}}, 2, 200, page},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // `row` is a reference into the array, so the pointer difference is its index: /page/0,
        // /page/1 and so on. A loop by value would break this. Separate targets keep the rows'
        // scripts apart.
        const std::string target = "/page/" + std::to_string(&row - rows);
        server.on_sequence("GET", target, row.replies);
        // The server's log covers the whole test, so a row's own requests are the growth since
        // this point.
        const std::size_t requests_before = server.requests().size();
        waits.clear();
        Response response;

        // An exception ends up in the result of capture_lines, which is dropped here. A request
        // that fails unexpectedly then shows as mismatches in the checks below, with the row's
        // name.
        capture_lines([&] { response = Session(connections, recording()).get(url(target)); });

        EXPECT_EQ(server.requests().size() - requests_before, row.requests);
        EXPECT_EQ(response.status, row.status);
        EXPECT_EQ(response.body, row.body);
        EXPECT_EQ(response.attempts, static_cast<int>(row.requests));
        EXPECT_EQ(waits.size(), row.requests - 1) << "one wait before each retry";
    }
}

// Five ways of asking get the same script, 503 and then 200, and must send two requests with the
// same request line. The cookie must be on the second as well as on the first, which shows that a
// retry does not lose the session's state.
TEST_F(HttpRetry, EveryKindOfRequestIsMadeAgainTheSameWithTheSessionsCookies)
{
    server.on("GET", "/login", {.headers = {{"Set-Cookie", "JSESSIONID=abc123; Path=/"}}});
    Session session(connections, recording());
    // Has to come before the loop: the session learns its cookie from this answer.
    session.get(url("/login"));
    // The lambdas give calls of different shapes one signature. Four of them share `session` by
    // reference and so its cookie; the one-off get works from the connections and the limits alone
    // and has none to send.
    const std::vector<std::pair<const char*, std::function<Response(const std::string&)>>> kinds = {
        {"get", [&](const std::string& address) { return session.get(address); }},
        {"streamed get",
         [&](const std::string& address) { return session.get_streamed(address, [](std::string_view) {}); }},
        {"headers-only get", [&](const std::string& address) { return session.get_headers_only(address); }},
        {"head", [&](const std::string& address) { return session.head(address); }},
        {"one-off get", [&](const std::string& address) { return get_once(connections, address, recording()); }},
    };
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        const auto& [name, request] = kinds[kind];
        SCOPED_TRACE(name);
        const std::string target = "/busy/" + std::to_string(kind);
        // Wrapping "head" in std::string makes this a comparison of text; two const char* would
        // compare by address. Only head is scripted under HEAD, since the headers-only request
        // goes out as a GET.
        server.on_sequence(name == std::string("head") ? "HEAD" : "GET", target, {busy, ready});
        // Index of the first request of this round in the server's log; the retry follows at seen
        // + 1.
        const std::size_t seen = server.received().size();
        Response response;

        capture_lines([&] { response = request(url(target)); });

        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.attempts, 2);
        const auto received = server.received();
        // An ASSERT, because the checks after it index both entries and would read past the end if
        // the retry were absent.
        ASSERT_EQ(received.size() - seen, 2u);
        EXPECT_EQ(received[seen].line(), received[seen + 1].line());
        const std::string cookie = name == std::string("one-off get") ? "" : "JSESSIONID=abc123";
        EXPECT_EQ(received[seen].header("Cookie"), cookie);
        EXPECT_EQ(received[seen + 1].header("Cookie"), cookie);
    }
}

// The headers check passed to get_streamed must see the 503 only once the attempts are used up;
// run on the first answer, it would throw and end the request there. The error it throws still
// tells of 3 attempts, and `pieces` staying 0 shows that no 503 body reached the sink.
TEST_F(HttpRetry, AStatusStillPassingAfterTheLastAttemptReachesTheChecksErrorWithTheAttempts)
{
    server.on("GET", "/pdf", busy);
    int pieces = 0;

    const Captured captured = capture_lines([&] {
        Session(connections, recording())
            .get_streamed(url("/pdf"), [&](std::string_view) { ++pieces; },
                          morlain::http::throw_on_error_status);
    });

    EXPECT_EQ(captured.error_text(), "503 Server Error: Service Unavailable for url: " + url("/pdf"));
    EXPECT_EQ(captured.error_kind(), ErrorKind::http_status);
    EXPECT_EQ(attempts_told(captured), 3);
    EXPECT_EQ(pieces, 0);
    // With round brackets this is three copies of the string, one for each attempt; braces would
    // list elements.
    EXPECT_EQ(server.requests(), Requests(3, "GET /pdf"));
}

// The client's own wait starts at first_wait, doubles, and varies by a tenth: 100 ms gives 90 to
// 110, then 200 ms gives 180 to 220. Retry-After replaces it only when longer, without variation,
// so 1 s is exactly 1000 ms, but loses to an own wait of 2000 ms. Both are cut to 60,000 ms: 120 s
// from the server, and 90,000 ms of its own, which would still be 81,000 after losing a tenth.
TEST_F(HttpRetry, WaitsDoubleAndGrowToALongerRetryAfterUpToAMinute)
{
    // The Retry-After date is worked out while this table is built, before the earlier rows run.
    // Its wait may therefore fall short of 5 s, which the lower bound of 3000 ms allows for. In
    // "asked only once" the second 503 has no header, so the wait falls back to the client's own 2
    // ms, within 1 to 3.
    const struct {
        const char* name;
        std::vector<fixture::Reply> replies;
        milliseconds first_wait;
        std::vector<std::pair<milliseconds, milliseconds>> waits;  // each wait's loose bounds
    } rows[] = {
        {"first wait, then twice it, give or take a tenth", {busy, busy, ready}, milliseconds(100),
         {{milliseconds(90), milliseconds(110)}, {milliseconds(180), milliseconds(220)}}},
        {"Retry-After: 1", {{.status = 429, .headers = {{"Retry-After", "1"}}}, ready}, milliseconds(1),
         {{milliseconds(1000), milliseconds(1000)}}},
        {"asked only once", {{.status = 503, .headers = {{"Retry-After", "1"}}}, busy, ready}, milliseconds(1),
         {{milliseconds(1000), milliseconds(1000)}, {milliseconds(1), milliseconds(3)}}},
        {"Retry-After shorter than the own wait", {{.status = 503, .headers = {{"Retry-After", "1"}}}, ready},
         milliseconds(2000), {{milliseconds(1800), milliseconds(2200)}}},
        {"Retry-After as a date",
         {{.status = 503, .headers = {{"Retry-After", http_date_in(std::chrono::seconds(5))}}}, ready},
         milliseconds(1),
         {{milliseconds(3000), milliseconds(6000)}}},
        {"Retry-After past a minute", {{.status = 429, .headers = {{"Retry-After", "120"}}}, ready}, milliseconds(1),
         {{milliseconds(60'000), milliseconds(60'000)}}},
        {"own wait past a minute", {busy, ready}, milliseconds(90'000), {{milliseconds(60'000), milliseconds(60'000)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = "/wait/" + std::to_string(&row - rows);
        server.on_sequence("GET", target, row.replies);
        waits.clear();

        capture_lines([&] { EXPECT_EQ(Session(connections, recording(row.first_wait)).get(url(target)).status, 200); });

        // Stops before the loop if the counts differ, since the loop indexes row.waits by the
        // positions in `waits`.
        ASSERT_EQ(waits.size(), row.waits.size());
        for (std::size_t i = 0; i < waits.size(); ++i) {
            EXPECT_GE(waits[i], row.waits[i].first) << i;
            EXPECT_LE(waits[i], row.waits[i].second) << i;
        }
    }
}

TEST_F(HttpRetry, NoRetriesMakesEachRequestOnce)
{
    server.on("GET", "/busy", busy);
    Limits once = recording();
    // `retries` counts the attempts after the first, so 0 still sends the request once.
    once.retry.retries = 0;

    const Response response = Session(connections, once).get(url("/busy"));

    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.attempts, 1);
    EXPECT_EQ(server.requests(), Requests{"GET /busy"});
    EXPECT_TRUE(waits.empty());
}

// Pieces already given to a sink cannot be taken back, so a cut streamed body is retried only if
// the caller passes a restart function to throw away what it has. Without one, the cut is an error
// after a single attempt.
TEST_F(HttpRetry, AStreamedBodyCutOffStartsOverOnlyWhenItsCallerCanRestart)
{
    const std::string pdf(20000, 'd');
    const std::vector<fixture::Reply> cut_once = {{.body = pdf, .cut_after = 10000}, {.body = pdf}};
    server.on_sequence("GET", "/restartable.pdf", cut_once);
    server.on_sequence("GET", "/unrestartable.pdf", cut_once);
    std::string received;
    int restarts = 0;
    const auto sink = [&](std::string_view piece) { received += piece; };

    capture_lines([&] {
        // The empty braces stand for the headers check, left out here, so that the restart
        // function can be given as the fourth argument.
        Session(connections, recording()).get_streamed(url("/restartable.pdf"), sink, {}, [&] {
            ++restarts;
            // Without this the second attempt would be appended to the first, giving 10,000 +
            // 20,000 bytes instead of the 20,000 of `pdf`.
            received.clear();
        });
    });
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(received, pdf);

    received.clear();
    const Captured unrestartable =
        capture_lines([&] { Session(connections, recording()).get_streamed(url("/unrestartable.pdf"), sink); });
    EXPECT_EQ(unrestartable.error_kind(), ErrorKind::body_cut_off);
    EXPECT_EQ(attempts_told(unrestartable), 1) << unrestartable.error_text();
    // What came before the cut is handed on to the last byte, not just in full pieces, so a caller
    // that gets this error has a partial body to deal with.
    EXPECT_EQ(received, pdf.substr(0, 10000));
}

TEST_F(HttpRetry, ABodyCutOffEveryTimeIsACutOffBodyAfterThreeAttempts)
{
    // One fixed reply instead of a sequence, so all three attempts are cut after 100 of the 5000
    // bytes and no good answer can end the retries.
    server.on("GET", "/cut", {.body = std::string(5000, 'c'), .cut_after = 100});

    const Captured captured = capture_lines([&] { Session(connections, recording()).get(url("/cut")); });

    EXPECT_EQ(captured.error_kind(), ErrorKind::body_cut_off);
    EXPECT_EQ(attempts_told(captured), 3) << captured.error_text();
    EXPECT_EQ(server.requests(), Requests(3, "GET /cut"));
}

// Timing-dependent: the first answer stalls for the one second the limits allow.
TEST_F(HttpRetry, AnAnswerThatTimesOutIsAskedForAgain)
{
    // The first answer holds its headers back for 20 s, far beyond the one-second window set
    // below, so only the second answer, "ready", can arrive.
    server.on_sequence("GET", "/slow", {{.body = "late", .delay_headers = std::chrono::seconds(20)}, ready});
    Limits one_second_stall = recording();
    one_second_stall.low_speed_time = std::chrono::seconds(1);
    Response response;

    capture_lines([&] { response = Session(connections, one_second_stall).get(url("/slow")); });

    EXPECT_EQ(response.body, "ready");
    EXPECT_EQ(response.attempts, 2);
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_EQ(server.requests(), Requests(2, "GET /slow"));
}

// Timing-dependent: two bytes a second from the start fall under the low-speed rule within its
// two-second window; such a quick stall is worth another attempt, and each attempt ends as soon.
TEST_F(HttpRetry, ATrickleFromTheStartIsEndedByTheLowSpeedRuleAndAskedForAgain)
{
    // 40 bytes in pieces of 2, one piece a second, would take about 20 s to send. The two-second
    // window ends an attempt long before that.
    server.on("GET", "/trickles", {.body = std::string(40, 't'), .delay_per_piece = milliseconds(1000), .piece_size = 2});
    Limits two_second_window = recording();
    two_second_window.low_speed_time = std::chrono::seconds(2);

    const Captured captured = capture_lines([&] { Session(connections, two_second_window).get(url("/trickles")); });

    EXPECT_EQ(captured.error_kind(), ErrorKind::too_slow);
    EXPECT_EQ(attempts_told(captured), 3) << captured.error_text();
    EXPECT_EQ(server.requests(), Requests(3, "GET /trickles"));
}

// Timing-dependent: a trickle just fast enough for the low-speed rule runs until the total time
// ends it, long after the rule's window; asking again would cost as long again, so it is not.
TEST_F(HttpRetry, ATrickleThatRanLongIsNotAskedForAgain)
{
    // 4000 bytes in pieces of 20 make 200 pieces, about 20 s at 100 ms each, so the 4 s total time
    // runs out first. The rate of some 200 bytes a second stays well above the 1 byte set below,
    // which keeps the low-speed rule out of it.
    server.on("GET", "/trickles", {.body = std::string(4000, 't'), .delay_per_piece = milliseconds(100), .piece_size = 20});
    Limits slow_but_steady = recording();
    slow_but_steady.low_speed_bytes = 1;
    slow_but_steady.low_speed_time = std::chrono::seconds(1);
    slow_but_steady.total_time = std::chrono::seconds(4);

    const Captured captured = capture_lines([&] { Session(connections, slow_but_steady).get(url("/trickles")); });

    EXPECT_EQ(captured.error_kind(), ErrorKind::too_slow);
    EXPECT_EQ(attempts_told(captured), 1) << captured.error_text();
    EXPECT_EQ(server.requests(), Requests(1, "GET /trickles"));
}

// A page or a drawing that never stops trickling costs its patent minutes, not the half hour of
// three attempts at a streamed body's caps; a specification PDF keeps those longer caps.
TEST(HttpLimits, AnAnswerReadWholeGivesUpWithinMinutesAndAStreamedOneKeepsItsLongerCaps)
{
    const Limits defaults;
    using std::chrono::minutes;
    EXPECT_GE(defaults.low_speed_bytes, 1024);
    EXPECT_LE(defaults.low_speed_time, std::chrono::seconds(30));
    EXPECT_LE(defaults.total_time, minutes(3));
    // Quick stalls are asked for again; anything longer is asked for once.
    const auto stalls = (1 + defaults.retry.retries) * std::max(defaults.connect, 2 * defaults.low_speed_time);
    // The longer of the two paths counts, not their sum. With the largest window allowed above, 30
    // s, and two retries, the stalls come to 3 × 60 s, exactly the three minutes. Raising the
    // retries, the window or the connect time may therefore call for lowering another. std::max
    // needs both durations in one type, hence the explicit milliseconds.
    EXPECT_LE(std::max<std::chrono::milliseconds>(stalls, defaults.total_time), minutes(3));
    EXPECT_LT(defaults.streamed_low_speed_bytes, defaults.low_speed_bytes);
    EXPECT_GT(defaults.streamed_total_time, defaults.total_time);
}

// No server answers here, so the count of attempts comes from the error and from the two recorded
// waits instead of a request log.
TEST_F(HttpRetry, ARefusedConnectionIsTriedThreeTimesThenNoConnectionWithTheAttempts)
{
    const std::string address = refused_address();

    const Captured captured = capture_lines([&] { Session(connections, recording()).get(address); });

    EXPECT_EQ(captured.error_kind(), ErrorKind::no_connection);
    EXPECT_EQ(attempts_told(captured), 3) << captured.error_text();
    EXPECT_EQ(waits.size(), 2u);
}
