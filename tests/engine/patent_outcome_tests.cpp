// What a job reports for each patent, against the fixture GPSS server.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/job/unreachable_streak.hpp>

#include <support/list_file.hpp>
#include <support/zip_part.hpp>

#include <toolkit/excel/workbook_rows.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>

namespace {

using engine_test::fresh_start_data;
using engine_test::JobHarness;
using engine_test::utf8_of;

// Last line a job is expected to report, right after the summary. Comparing whole message lists
// against it also shows that nothing is reported afterwards.
const std::string marker = "$$$檢索報告完成$$$";

// These two names stand in for a bare true or false where `utf16_without_mark` is called.
constexpr bool little_endian = true;
constexpr bool big_endian = false;

// `text`, UTF-8 of the Basic Multilingual Plane, as UTF-16 code units in the byte order asked for, with no byte order mark.
std::string utf16_without_mark(const std::string& text, bool little)
{
    // Each pass decodes one UTF-8 sequence to a code point and writes it as exactly two bytes. For
    // 專, the bytes E5 B0 88 give 5, then 0x170, then 0x5C08, which comes out as 08 5C in
    // little-endian order and 5C 08 in big-endian order.
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte alone decides the length: below 0x80 one byte, below 0xE0 two, otherwise
        // three. There is no branch for four-byte sequences and no surrogate pair is written,
        // which is why the text must stay within the Basic Multilingual Plane.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t i = 1; i < length; ++i)
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += length;
        const char high = static_cast<char>(point >> 8);
        const char low = static_cast<char>(point & 0xFF);
        // An ASCII letter such as A becomes 41 00 in little-endian order and 00 41 in big-endian
        // order, so half the bytes of the markup are NUL.
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

// Pairs a fixture server with a job harness pointed at it. A test first registers the replies for
// its patents, then runs a list and compares the messages, the outcome, the report or the requests
// the server saw. `server` is declared before `job`, so it is constructed first and destroyed
// last.
class PatentOutcome : public ::testing::Test {
protected:
    // Both members exist by the time this body runs, so the server's origin is known. A test that
    // needs another address overwrites this one before it starts a job.
    PatentOutcome() { job.environment().gpss_origin = server.origin(); }

    // The number arrives as UTF-8 and goes through `path_from_utf8`, so that the platform's narrow
    // encoding has no say in the folder's name.
    std::filesystem::path patent_folder(const std::string& number) const
    {
        return job.root() / u8"專利數據" / tessivar::path_from_utf8(number);
    }

    std::vector<std::string> run_list(const std::vector<std::string>& numbers) { return job.run(job.listing(numbers)); }

    fixture::GpssServer server;
    JobHarness job;
};

// A failed patent takes two lines, its heading and its reason, at the place it has in the list.
// The good patent behind it must still be fetched, which gives the summary 3 = 2 + 1.
TEST_F(PatentOutcome, FailedPatentIsReportedInItsPlaceAndTheJobGoesOn)
{
    engine_test::serve_pages(server, {"TWI111111B", "TWI333333B"});
    server.patent_page("TWI222222B", {.status = 404, .body = "not found"});

    EXPECT_EQ(run_list({"TWI111111B", "TWI222222B", "TWI333333B"}),
              (std::vector<std::string>{"TWI111111B", "TWI222222B 無法下載", "　原因：查無此專利（HTTP 404）", "TWI333333B",
                                        "共 3 筆：成功 2 筆，無法下載 1 筆", marker}));
}

TEST_F(PatentOutcome, PagesThatAreUnavailableOnceGoThroughAfterOneRetryEach)
{
    const std::vector<std::string> numbers = {"TWI111111B", "TWI222222B", "TWI333333B"};
    // The server answers 503 to the first request for each page and sends the real page to the
    // second.
    for (const std::string& number : numbers)
        server.on_sequence("GET", fixture::GpssServer::patent_page_target(number),
                           {{.status = 503, .body = "maintenance"}, {.body = fixture::sample_patent_page(number)}});

    EXPECT_EQ(run_list(numbers),
              (std::vector<std::string>{"TWI111111B", "TWI222222B", "TWI333333B", "共 3 筆：成功 3 筆，無法下載 0 筆", marker}));
    const std::vector<std::string> requests = server.requests();
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        const std::string page = "GET " + fixture::GpssServer::patent_page_target(number);
        // The messages alone would look the same without any failure, so the requests are counted:
        // two for each page, the failed one and its single retry.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), page), 2);
    }
}

// A 503 is retried, and the reason names the number of attempts. The server's own count of three
// requests must agree with the number in that message.
TEST_F(PatentOutcome, APageUnavailableAtEveryAttemptFailsWithHowOftenItWasAsked)
{
    server.patent_page("TWI111111B", {.status = 503, .body = "maintenance"});
    EXPECT_EQ(run_list({"TWI111111B"}),
              (std::vector<std::string>{"TWI111111B 無法下載", "　原因：GPSS 暫時無法服務（HTTP 503，已嘗試 3 次）",
                                        "共 1 筆：成功 0 筆，無法下載 1 筆", marker}));
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(PatentOutcome, AHostilePageBetweenTwoGoodOnesFailsAloneWithItsReason)
{
    engine_test::serve_pages(server, {"TWI111111B", "TWI333333B"});
    // 300,000 opening tags of three bytes each make about 900 kB. That is well under the 16 MiB
    // cap on a body, so this page fails for its depth and not its size.
    std::string nested;
    for (int level = 0; level < 300'000; ++level)
        nested += "<b>";
    server.patent_page("TWI222222B", {.body = nested});
    server.patent_page("TWI444444B", {.body = std::string(17 * 1024 * 1024, 'x')});

    const auto messages = run_list({"TWI111111B", "TWI222222B", "TWI333333B", "TWI444444B"});
    // Two good patents give one line each and two failed ones two lines each; with the summary and
    // the marker that makes 8. ASSERT stops the test here on a mismatch, because the checks below
    // index into the list.
    ASSERT_EQ(messages.size(), 8u);
    EXPECT_EQ(messages[0], "TWI111111B");
    EXPECT_EQ(messages[1], "TWI222222B 無法下載");
    EXPECT_EQ(messages[2], "　原因：網頁結構過深，無法安全讀取");
    EXPECT_EQ(messages[3], "TWI333333B");
    EXPECT_EQ(messages[4], "TWI444444B 無法下載") << "a page past the cap for whole bodies";
    EXPECT_TRUE(messages[5].starts_with("　原因：")) << messages[5];
    EXPECT_EQ(messages[6], "共 4 筆：成功 2 筆，無法下載 2 筆");
    EXPECT_EQ(messages[7], marker);
    // Failed patents must leave no table in the report, so only the two good ones are counted.
    const auto xml = support::read_xml_part(job.report(), "word/document.xml");
    EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 2u);
}

// Each cap of the exchange and each fault of the protocol is told in its own words, never as
// libcurl's English nor as a connection that could not be made; none of them is asked for again.
TEST_F(PatentOutcome, EachCapAndProtocolFaultOfAPageHasItsOwnReason)
{
    // Each of these headers is short, but 10,000 values of more than 100 bytes exceed 1 MB
    // together. The second page below therefore tests the total size of the headers, where the
    // first tests a single huge one.
    std::vector<std::pair<std::string, std::string>> cookies;
    for (int i = 0; i < 10'000; ++i)
        cookies.emplace_back("Set-Cookie", "c" + std::to_string(i) + "=" + std::string(100, 'v') + "; Path=/");
    // Number, reply and expected reason for each page. The fourth page redirects to its own
    // address and so loops; the fifth redirects to a scheme other than HTTP.
    const struct {
        const char* number;
        fixture::Reply reply;
        const char* reason;
    } pages[] = {
        {"TWI111111B", {.body = "x", .headers = {{"X-Padding", std::string(1024 * 1024, 'h')}}}, "GPSS 回應的標頭過大"},
        {"TWI222222B", {.body = "x", .headers = cookies}, "GPSS 回應的標頭過大"},
        {"TWI333333B", {.body = std::string(17 * 1024 * 1024, 'x')}, "網頁超過 16 MiB 上限"},
        {"TWI444444B", {.redirect_to = fixture::GpssServer::patent_page_target("TWI444444B")}, "GPSS 的回應無法讀取（不符合 HTTP 協定）"},
        {"TWI555555B", {.redirect_to = "ftp://127.0.0.1/TWI555555B.html"}, "GPSS 的回應無法讀取（不符合 HTTP 協定）"},
    };
    std::vector<std::string> numbers;
    std::vector<std::string> expected;
    // One pass registers the reply and builds the list and the expected messages together, so all
    // three keep the same order.
    for (const auto& page : pages) {
        server.patent_page(page.number, page.reply);
        numbers.push_back(page.number);
        expected.push_back(page.number + std::string(" 無法下載"));
        expected.push_back(std::string("　原因：") + page.reason);
    }
    expected.insert(expected.end(), {"共 5 筆：成功 0 筆，無法下載 5 筆", marker});

    EXPECT_EQ(run_list(numbers), expected);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.number);
        const std::vector<std::string> requests = server.requests();
        const std::string first = "GET " + fixture::GpssServer::patent_page_target(page.number);
        // The comparison works both ways: the looping page must be requested more than once, and
        // each of the others at most once.
        EXPECT_EQ(std::ranges::count(requests, first) > 1, page.number == std::string("TWI444444B"))
            << "only the redirect loop asks for its page more than once, each time as the redirect said";
    }
}

// A server that does not speak TLS where GPSS's address says https.
TEST_F(PatentOutcome, ASecureConnectionThatCannotBeMadeHasItsOwnReason)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine's Schannel waits on a server that answers no TLS until the time-out, so the Windows "
                    "build sees 連線逾時; the reason's words are checked on POSIX";
#endif
    job.environment().gpss_origin = "https://127.0.0.1:" + server.origin().substr(server.origin().rfind(':') + 1);
    EXPECT_EQ(run_list({"TWI111111B"}), (std::vector<std::string>{"TWI111111B 無法下載", "　原因：無法與 GPSS 建立安全連線（TLS）",
                                                                  "共 1 筆：成功 0 筆，無法下載 1 筆", marker}));
}

// A body that ends early is reported in three lines instead of two: a heading that speaks of
// partial content, a line with the error's detail, and the reason. The patent still counts as
// failed in the summary.
TEST_F(PatentOutcome, BodyThatBreaksOffGivesTheTwoBodyReadMessages)
{
    const std::string page = fixture::sample_patent_page("TWI111111B");
    server.patent_page("TWI111111B", {.body = page, .cut_after = 100});

    const auto messages = run_list({"TWI111111B"});
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "TWI111111B 有部分內容無法下載");
    EXPECT_TRUE(messages[1].starts_with("遇到 ChunkedEncodingError 錯誤：")) << messages[1];
    // Being longer than the bare prefix shows that some detail follows it; the wording of that
    // detail is left open.
    EXPECT_GT(messages[1].size(), std::string("遇到 ChunkedEncodingError 錯誤：").size());
    EXPECT_EQ(messages[2], "　原因：網頁內容不完整");
    EXPECT_EQ(messages[3], "共 1 筆：成功 0 筆，無法下載 1 筆");
    EXPECT_EQ(messages[4], marker);
}

// The first and third patents fail, so the first table in the report belongs to the second patent
// in the list. A break placed by list position would wrongly come before that table.
TEST_F(PatentOutcome, PageBreakComesBeforeEveryTableButTheFirstTheReportHolds)
{
    engine_test::serve_pages(server, {"TWI222222B", "TWI444444B"});
    server.patent_page("TWI111111B", {.status = 404, .body = "not found"});
    server.patent_page("TWI333333B", {.status = 404, .body = "not found"});
    // Run one at a time and then three side by side, because the order of tables and breaks must
    // not depend on which fetch ends first.
    for (const int parallel : {1, 3}) {
        SCOPED_TRACE(parallel);
        auto start = job.listing({"TWI111111B", "TWI222222B", "TWI333333B", "TWI444444B"});
        start.parallel = parallel;
        job.run(start);

        // The path is read from this run's outcome, so each pass checks the report it has just
        // written.
        const auto report = job.outcome()->report_path;
        ASSERT_TRUE(report);
        const auto xml = support::read_xml_part(tessivar::path_from_utf8(*report), "word/document.xml");
        std::vector<std::string> body;
        // Reduces the body to its sequence of tables and page breaks, in document order. A table
        // is represented by the text in the second cell of its second row, expected to be the
        // patent's number; children that are neither are passed over.
        for (pugi::xml_node child : xml.select_node("//w:body").node().children()) {
            if (std::string(child.name()) == "w:tbl")
                body.push_back(support::word_text(child.select_node("w:tr[2]/w:tc[2]").node()));
            else if (!child.select_node(".//w:br[@w:type='page']").node().empty())
                body.push_back("break");
        }
        EXPECT_EQ(body, (std::vector<std::string>{"TWI222222B", "break", "TWI444444B"}));
    }
}

TEST_F(PatentOutcome, AFirstRowWithoutADigitIsAHeaderThatIsNeverAskedFor)
{
    engine_test::serve_pages(server, {"TWI111111B"});
    // The first row has no digit and is skipped as a header, with its leading space kept in the
    // message. The third row has no digit either, but only the first row can be a header, so it is
    // treated as a patent and gets a 404.
    support::write_list(job.root() / "list.xlsx",
                        {{" Publication No.", "Relevance"}, {"TWI111111B", "X"}, {"公開號", "Y"}});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "list.xlsx");

    EXPECT_EQ(job.run(start), (std::vector<std::string>{"略過標題列： Publication No.", "TWI111111B", "公開號 無法下載",
                                                        "　原因：查無此專利（HTTP 404）",
                                                        "共 2 筆：成功 1 筆，無法下載 1 筆", marker}));
    // The header counts neither in the outcome nor in the total of the first step: three rows, two
    // patents.
    EXPECT_EQ(job.outcome()->patents, 2u);
    EXPECT_EQ(job.steps().front().total, 2u);
    const std::vector<std::string> requests = server.requests();
    for (const std::string& request : requests)
        EXPECT_EQ(request.find("Publication"), std::string::npos) << request;
    // Looks for the target inside the request line, so the method in front of it doesn't matter.
    const auto asks_for = [&](const std::string& number) {
        return std::ranges::any_of(requests, [&](const std::string& request) {
            return request.find(fixture::GpssServer::patent_page_target(number)) != std::string::npos;
        });
    };
    EXPECT_TRUE(asks_for("TWI111111B"));
    // The server sees the number percent-encoded, so the text looked for is the UTF-8 of 公開號 in
    // that form.
    EXPECT_TRUE(asks_for("%E5%85%AC%E9%96%8B%E8%99%9F")) << "a later row without a digit is asked for as today";
}

// Duplicates are not merged: each listing gets its own message, its own place in the count and its
// own table. The number of requests is left open here.
TEST_F(PatentOutcome, NumberListedTwiceIsProcessedTwice)
{
    engine_test::serve_pages(server, {"TWI111111B"});
    EXPECT_EQ(run_list({"TWI111111B", "TWI111111B"}), (std::vector<std::string>{"TWI111111B", "TWI111111B", "共 2 筆：成功 2 筆，無法下載 0 筆", marker}));
    const auto xml = support::read_xml_part(job.report(), "word/document.xml");
    EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 2u);
}

TEST_F(PatentOutcome, PagesWithoutAnyLabelOfTheFieldsFailAsNoPatentsPage)
{
    // Replies that arrive whole with status 200 but hold no patent's data, from an empty body to
    // broken markup. The 18 given with the second body is its length in bytes; without it the
    // string would end at the first NUL.
    const struct {
        const char* number;
        std::string body;
    } pages[] = {
        {"TWI111111B", ""},
        {"TWI222222B", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"TWI333333B", "<html><body><p>查無資料</p></body></html>"},
        {"TWI444444B", "<div><div><div>" + std::string(200000, '<') + "</span>"},
        // A patent's page in UTF-16 without a byte order mark: read as a browser reads it, its
        // markup is text with a NUL after or before each ASCII byte.
        {"TWI666666B", utf16_without_mark(fixture::sample_patent_page("TWI666666B"), little_endian)},
        {"TWI777777B", utf16_without_mark(fixture::sample_patent_page("TWI777777B"), big_endian)},
    };
    std::vector<std::string> numbers;
    for (const auto& page : pages) {
        // This content type names neither HTML nor a charset, so the verdict has to come from the
        // bytes themselves.
        server.patent_page(page.number, {.body = page.body, .content_type = "application/octet-stream"});
        numbers.push_back(page.number);
    }
    // A good page at the end of the list shows that the six failures before it don't stop the job.
    engine_test::serve_pages(server, {"TWI555555B"});
    numbers.push_back("TWI555555B");

    const std::string reason = "　原因：網頁不是專利資料頁（GPSS 網頁格式可能已改變）";
    std::vector<std::string> expected;
    for (const auto& page : pages) {
        expected.push_back(page.number + std::string(" 無法下載"));
        expected.push_back(reason);
    }
    expected.insert(expected.end(), {"TWI555555B", "共 7 筆：成功 1 筆，無法下載 6 筆", marker});
    EXPECT_EQ(run_list(numbers), expected);
    ASSERT_TRUE(job.outcome());
    ASSERT_EQ(job.outcome()->failures.size(), std::size(pages));
    // The kind is checked besides the message, since the outcome carries it separately from the
    // words.
    for (const channel::PatentFailure& failure : job.outcome()->failures)
        EXPECT_EQ(failure.kind, channel::FailureKind::not_patent_page) << failure.number;
    const auto xml = support::read_xml_part(job.report(), "word/document.xml");
    EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 1u);
    // None of them is kept for a later job's reuse.
    for (const auto& page : pages)
        EXPECT_FALSE(std::filesystem::exists(patent_folder(page.number) / u8"下載完成.txt")) << page.number;
    // The good page does have the file, which shows that the loop above looked in the right place
    // when it found none.
    EXPECT_TRUE(std::filesystem::exists(patent_folder("TWI555555B") / u8"下載完成.txt"));
}

TEST_F(PatentOutcome, UnreachableServerFailsEveryPatent)
{
    // Replaces the fixture's address with a port where nothing is expected to listen. Two failures
    // stay below the three in a row that make a job give up, so both patents get the plain reason.
    job.environment().gpss_origin = "http://127.0.0.1:9";
    EXPECT_EQ(run_list({"TWI111111B", "TWI222222B"}),
              (std::vector<std::string>{"TWI111111B 無法下載", "　原因：無法連線到 GPSS", "TWI222222B 無法下載",
                                        "　原因：無法連線到 GPSS", "共 2 筆：成功 0 筆，無法下載 2 筆", marker}));
}

TEST_F(PatentOutcome, AfterThreeUnreachableInARowTheRestFailUnaskedAndTheReportIsWritten)
{
    const std::string unreachable = "　原因：無法連線到 GPSS";
    const std::string unasked = "　原因：無法連線到 GPSS，已停止嘗試（請檢查網路或 Proxy 設定）";
    std::vector<std::string> numbers;
    // The remainder keeps all ten numbers the same length: TWI100001B to TWI100009B, then
    // TWI100000B for i = 10.
    for (int i = 1; i <= 10; ++i)
        numbers.push_back("TWI10000" + std::to_string(i % 10) + "B");
    // Side by side, the patents begun before the third failure went into the report may end either
    // way: 2 fetchers run at most 4 patents ahead of the report, so the seventh and later are never asked.
    const struct {
        std::int64_t parallel;
        // Zero-based position from which no patent may be asked for. With one fetcher, positions 0
        // to 2 fail and 3 is the first left out. With two, positions 3 to 5 may already have
        // begun, so only from 6 on is the result certain.
        std::size_t first_unasked;
    } cases[] = {{1, 3}, {2, 6}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.parallel);
        // A new harness for each case, so that the first run's files and outcome can't affect the
        // second.
        JobHarness fresh;
        fresh.environment().gpss_origin = "http://127.0.0.1:9";
        auto start = fresh.listing(numbers);
        start.parallel = row.parallel;
        const std::vector<std::string> lines = fresh.run(start);
        // Every patent fails with two lines, so ten patents, the summary and the marker make 22.
        // It also means the patent at `position` has its heading at 2 * position and its reason on
        // the next line.
        ASSERT_EQ(lines.size(), 2 * numbers.size() + 2);
        for (std::size_t position = 0; position < numbers.size(); ++position) {
            SCOPED_TRACE(position);
            EXPECT_EQ(lines[2 * position], numbers[position] + " 無法下載");
            if (position < 3)
                EXPECT_EQ(lines[2 * position + 1], unreachable);
            else if (position >= row.first_unasked)
                EXPECT_EQ(lines[2 * position + 1], unasked);
            else
                EXPECT_TRUE(lines[2 * position + 1] == unreachable || lines[2 * position + 1] == unasked)
                    << lines[2 * position + 1];
        }
        EXPECT_EQ(lines[2 * numbers.size()], "共 10 筆：成功 0 筆，無法下載 10 筆");
        EXPECT_EQ(lines.back(), marker);

        ASSERT_TRUE(fresh.outcome());
        const channel::JobOutcome& outcome = *fresh.outcome();
        // Giving up on an unreachable server is not a stop: the job runs to its end and writes the
        // report, though no patent succeeded.
        EXPECT_FALSE(outcome.stopped);
        EXPECT_EQ(outcome.report_path, utf8_of(fresh.report()));
        ASSERT_EQ(outcome.failures.size(), numbers.size());
        for (const channel::PatentFailure& failure : outcome.failures) {
            EXPECT_EQ(failure.kind, channel::FailureKind::unreachable) << failure.number;
            if (failure.position >= row.first_unasked) {
                // Zero attempts tells a patent that was never asked for from one that was tried,
                // since both have the same kind.
                EXPECT_EQ(failure.attempts, 0) << failure.number;
            }
        }
        ASSERT_TRUE(outcome.failure_list_path);
        const std::vector<tessivar::excel::CellRow> listed =
            tessivar::excel::read_first_worksheet(tessivar::path_from_utf8(*outcome.failure_list_path));
        // One row for each failed patent and no header row.
        ASSERT_EQ(listed.size(), numbers.size());
        // The list file holds the bare reason, so the expected text is cut from its first 無 on,
        // which drops the indent and the label 原因.
        EXPECT_EQ(listed.back(), (tessivar::excel::CellRow{numbers.back(), "X", unasked.substr(unasked.find("無"))}));
    }
}

// Drives the counter directly, without a server or a job. An ending of another sort sets the row
// back to nothing, so true, true, false, true ends with a row of one. Once three in a row are
// reached the result stays, as the last case shows.
TEST(UnreachableStreak, GivesUpAfterThreeUnreachableInARowAndAnyOtherEndingBreaksTheRow)
{
    const struct {
        const char* name;
        std::vector<bool> unreachable;  // how each patent ended, in list order
        bool given_up;
    } cases[] = {
        {"two", {true, true}, false},
        {"three", {true, true, true}, true},
        {"three broken by another ending", {true, true, false, true}, false},
        {"three after another ending", {true, false, true, true, true}, true},
        {"another ending after three", {true, true, true, false}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        morlain::UnreachableStreak streak;
        for (const bool unreachable : row.unreachable)
            streak.note(unreachable);
        EXPECT_EQ(streak.given_up(), row.given_up);
    }
}

}  // namespace
