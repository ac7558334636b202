/*
 * Fetches single patent pages from a local server and checks what comes back: the fields, the
 * claim and the drawing addresses of a good page, or the kind of error for a bad one. The tests
 * register a reply, call `fetch_patent_page` with the server's origin and then look at the page,
 * the exception or the requests the server recorded. A reply must be registered before the fetch,
 * because an address without one is answered with 404. Retries are steered through environment
 * settings that last only as long as the object that sets them.
 */
#include "gpss_pages.hpp"

#include <engine/fetch/errors.hpp>
#include <engine/job/patent_page.hpp>

#include <support/environment.hpp>
#include <support/error_kind.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using fixture::sample_patent_page;
using support::EnvironmentSetting;

// The pool is declared after the server and so destroyed before it, which lets go of its
// connections while the server still exists.
class PatentPage : public testing::Test {
protected:
    fixture::GpssServer server;
    morlain::http::ConnectionPool connections;
};

TEST_F(PatentPage, FieldsAndDrawingsOfARealExchange)
{
    server.patent_page("TWI123456B", {.body = sample_patent_page("TWI123456B")});

    const auto page = morlain::fetch_patent_page(connections, server.origin(), "TWI123456B");

    EXPECT_EQ(page.fields.title, "具有散熱結構之電子裝置");
    EXPECT_EQ(page.fields.applicant, "華星電子股份有限公司；明遠科技有限公司");
    EXPECT_EQ(page.fields.application_day, "2021年03月15日");
    EXPECT_EQ(page.fields.publication_day, "2022年01月01日");
    EXPECT_EQ(page.abstract, "一種電子裝置，包括殼體與散熱結構，散熱結構設置於殼體內。");
    EXPECT_NE(page.claim.find("2. 如請求項1所述之電子裝置"), std::string::npos);
    // Drawing addresses are expected in absolute form on the server's origin. Both share this
    // prefix and differ only in the last digit, 1 or 2, in that order.
    const std::string drawings = server.origin() + "/gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_000";
    EXPECT_EQ(page.drawing_urls, (std::vector<std::string>{drawings + "1.png", drawings + "2.png"}));
    EXPECT_EQ(page.url, server.origin() + "/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B");
}

// Lower case must reach the server as it was written; folding it to upper case would change the
// request line compared here.
TEST_F(PatentPage, NumberIsSentUnchanged)
{
    server.patent_page("twi123456b", {.body = sample_patent_page("twi123456b")});
    morlain::fetch_patent_page(connections, server.origin(), "twi123456b");
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /gpss2/gpsskmc/gpssbkm?!!FRURLtwi123456b"});
}

TEST_F(PatentPage, NumberIsPercentEncodedWhereItWouldChangeTheQuery)
{
    // Letters and digits pass through, while characters with a meaning in a URL are encoded. The
    // percent sign is among them: a%41 has to go out as a%2541, or the server would read it as aA.
    // The full-width Ｉ is sent as its three UTF-8 bytes.
    const struct {
        std::string number;
        std::string sent;
    } rows[] = {
        {"TWI123456B", "TWI123456B"},
        {"CN112345678A", "CN112345678A"},
        {"US2020123456A1", "US2020123456A1"},
        {"us2020123456a1", "us2020123456a1"},
        {"x&a=b", "x%26a%3Db"},
        {"a#b", "a%23b"},
        {"a?b", "a%3Fb"},
        {"a%41", "a%2541"},
        {"TW 123", "TW%20123"},
        {"TWＩ123456B", "TW%EF%BC%A9123456B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        // The page is registered under the encoded number, so a wrong encoding would meet a 404
        // and make the fetch throw. The body is the same for each row, as only the address is
        // under test.
        server.patent_page(row.sent, {.body = sample_patent_page("TWI123456B")});
        const auto page = morlain::fetch_patent_page(connections, server.origin(), row.number);
        const std::string target = "/gpss2/gpsskmc/gpssbkm?!!FRURL" + row.sent;
        EXPECT_EQ(page.url, server.origin() + target);
        EXPECT_EQ(server.requests().back(), "GET " + target);
    }
}

TEST_F(PatentPage, StatusOtherThan200FailsAsThePagesStatus)
{
    testing::internal::CaptureStdout();
    try {
        morlain::fetch_patent_page(connections, server.origin(), "TWI000000B");
        // Without this line a fetch that throws nothing would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const morlain::http::HttpStatusError& error) {
        EXPECT_EQ(error.kind(), tessivar::ErrorKind::page_status);
        EXPECT_EQ(error.http_status(), 404);
        // A 404 is final after one attempt, unlike the 503 in the next test.
        EXPECT_EQ(error.attempts(), 1);
        EXPECT_EQ(error.url(), server.origin() + "/gpss2/gpsskmc/gpssbkm?!!FRURLTWI000000B");
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(PatentPage, AnUnavailablePageIsAskedForAsOftenAsTheRetriesSettingSays)
{
    // The setting counts retries, not requests: 0 gives one request and 1 gives two. Unset, or set
    // to a text that is no number, it falls back to two retries and so three requests.
    const struct {
        const char* retries;  // nullptr: unset
        std::size_t requests;
    } rows[] = {{nullptr, 3}, {"0", 1}, {"1", 2}, {"two", 3}};
    server.patent_page("TWI123456B", {.status = 503, .body = "maintenance"});
    // Cuts the wait between attempts to a millisecond, as the rows below make five retries between
    // them.
    const EnvironmentSetting short_waits("PARVENDO_RETRY_DELAY_MS", "1");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.retries ? row.retries : "unset");
        const EnvironmentSetting retries("PARVENDO_RETRIES", row.retries);
        // The server's record grows over all rows, so each row counts only the requests added
        // since this point.
        const std::size_t before = server.requests().size();

        testing::internal::CaptureStdout();
        EXPECT_EQ(support::kind_thrown([&] { morlain::fetch_patent_page(connections, server.origin(), "TWI123456B"); }),
                  tessivar::ErrorKind::page_status);
        testing::internal::GetCapturedStdout();

        EXPECT_EQ(server.requests().size() - before, row.requests);
    }
}

TEST_F(PatentPage, BodyCutOffIsACutOffBody)
{
    const std::string page = sample_patent_page("TWI123456B");
    // Half a page might still parse, so the fetch must report the early end as an error of its own
    // kind and not return what it has.
    server.patent_page("TWI123456B", {.body = page, .cut_after = page.size() / 2});
    EXPECT_EQ(support::kind_thrown([&] { morlain::fetch_patent_page(connections, server.origin(), "TWI123456B"); }),
              tessivar::ErrorKind::body_cut_off);
}

// The sample page in Big5, as fixed bytes, without its <meta charset>.
std::string big5_sample_page()
{
    // Binary mode keeps the bytes as they are; text mode on Windows would translate line ends.
    std::ifstream file(std::filesystem::path(PARVENDO_ENGINE_FIXTURES_DIR) / "gpss_page_TWI123456B_big5.html",
                       std::ios::binary);
    // A missing file must fail the test with its cause, not serve an empty page that fails later
    // for another reason.
    if (!file)
        throw std::runtime_error("cannot open the Big5 sample page in " PARVENDO_ENGINE_FIXTURES_DIR);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(PatentPage, Big5PageWithoutCharsetIsDecodedFromItsBytes)
{
    // The header names no charset and neither does the page, so the Chinese fields below come out
    // right only if the encoding is worked out from the bytes.
    server.patent_page("TWI123456B", {.body = big5_sample_page(), .content_type = "text/html"});

    const auto fetched = morlain::fetch_patent_page(connections, server.origin(), "TWI123456B");
    EXPECT_EQ(fetched.fields.title, "具有散熱結構之電子裝置");
    EXPECT_EQ(fetched.fields.applicant, "華星電子股份有限公司；明遠科技有限公司");
}

}  // namespace
