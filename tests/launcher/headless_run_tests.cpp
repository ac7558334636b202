// `parvendo run` as a user at a terminal runs it: the real executable, its
// output streams and its exit status.

#include <fixture/gpss_server.hpp>
#include <fixture/http_proxy.hpp>
#include <fixture/sample_page.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <toolkit/excel/workbook_rows.hpp>
#include <toolkit/platform/file_lock.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The list spreadsheet's path in the install root.
std::string list(const support::TempDir& root) { return (root / "list.xlsx").string(); }

// A list without patents is not an error: the job runs to its end and exits 0. No server address
// is passed, since there is nothing to ask for.
TEST(ParvendoRun, EmptyListWritesTheReportAndSaysWhere)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "共 0 筆：成功 0 筆，無法下載 0 筆\n完成\n");
    // The report's path goes to standard output, while the progress lines checked above go to
    // standard error.
    EXPECT_NE(outcome.out.find((root / "檢索報告.docx").string()), std::string::npos) << outcome.out;
}

TEST(ParvendoRun, UnreadableListGivesItsMessageThenDoneAndStatusTwoAndNoReport)
{
    const struct {
        const char* name;
        // A std::string and not a C string, because the second case holds NUL bytes. Its length of
        // 10 is given explicitly, 8 bytes and 2 NULs; without it the string would end at the first
        // NUL.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"CSV text", "not a spreadsheet", "這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿"},
        {"old Excel", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
         "這是舊版 Excel（.xls）檔或加密的活頁簿，請在 Excel 另存為未加密的 .xlsx 活頁簿"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        support::TempDir root;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before parvendo starts.
        std::ofstream(root / "list.xlsx", std::ios::binary) << row.bytes;
        const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");
        EXPECT_EQ(outcome.status, 2);
        // A list that cannot be read still gets the line of totals, all zero. The refusals tested
        // further down print only their reason and the closing marker.
        EXPECT_EQ(outcome.err, "無法讀取專利清單：" + list(root) + "：" + row.reason + "\n共 0 筆：成功 0 筆，無法下載 0 筆\n完成\n");
        EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
    }
}

TEST(ParvendoRun, TemplateWithoutThePlaceholderIsRefusedWithStatusTwoBeforeAnyRequest)
{
    support::TempDir root;
    fixture::GpssServer server;
    // The page is there to be fetched, so the empty request list checked below shows that the job
    // was refused before it asked, not that the server had nothing to give.
    server.patent_page("TWI123456B", {.body = fixture::sample_patent_page("TWI123456B")});
    support::write_list(root / "list.xlsx", {{"TWI123456B", "X"}});
    const std::filesystem::path shipped =
        std::filesystem::path(PARVENDO_EXECUTABLE).parent_path() / u8"格式範本" / u8"檢索報告 範本 001.docx";
    std::string document = support::read_zip_part(shipped, "word/document.xml");
    // The placeholder is 8 characters long: three dollar signs, "A1" and three more. Should the
    // shipped template lack it, `find` gives npos and `replace` throws, so the test cannot pass on
    // an unchanged document.
    document.replace(document.find("$$$A1$$$"), 8, "檢索前案");
    const std::filesystem::path headingless = root / "headingless.docx";
    // The altered document goes into a copy in the temporary root, which leaves the shipped
    // template as it is for other tests.
    support::copy_zip_with_part(shipped, headingless, "word/document.xml", document);

    const auto outcome = support::run_parvendo(
        PARVENDO_EXECUTABLE, root.path(), "run --template '" + headingless.string() + "' --list '" + list(root) + "'",
        server.origin());

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "無法開啟報告範本：" + headingless.string() + "：範本沒有可放入專利表格的「$$$A1$$$」段落\n完成\n");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
}

TEST(ParvendoRun, ARootWhoseDataFolderCannotBeMadeIsRefusedWithStatusTwoBeforeAnyRequest)
{
    support::TempDir root;
    fixture::GpssServer server;
    server.patent_page("TWI123456B", {.body = fixture::sample_patent_page("TWI123456B")});
    support::write_list(root / "list.xlsx", {{"TWI123456B", "X"}});
    // A plain file under the data folder's name stops the folder from being made whatever the
    // user's permissions, so the test also holds when run as root.
    std::ofstream(root / u8"專利數據") << "a file where the data folder goes";

    const auto outcome =
        support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'", server.origin());

    EXPECT_EQ(outcome.status, 2);
    // The reason is taken from the standard library instead of being spelled out, so it follows
    // the wording of the platform the test runs on.
    EXPECT_EQ(outcome.err, "無法寫入資料夾：" + (root / u8"專利數據").string() + "：" +
                               std::make_error_code(std::errc::not_a_directory).message() + "\n完成\n");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
}

TEST(ParvendoRun, EveryPatentHasItsLineAndAFailureGivesStatusOne)
{
    fixture::GpssServer server;
    for (const char* number : {"TWI111111B", "TWI333333B"})
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
    // The failing patent stands between two good ones, which shows that the job goes on after a
    // failure.
    server.patent_page("TWI222222B", {.status = 404, .body = "not found"});
    support::TempDir root;
    support::write_list(root / "list.xlsx", {{"TWI111111B", "X"}, {"TWI222222B", "Y"}, {"TWI333333B", "A"}});

    const auto outcome =
        support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --no-pdf --list '" + list(root) + "'", server.origin());
    // Lines come in list order. A failed patent has its reason on a second line, indented by a
    // full-width space, and counts in the totals.
    EXPECT_EQ(outcome.err, "TWI111111B\nTWI222222B 無法下載\n　原因：查無此專利（HTTP 404）\nTWI333333B\n"
                           "共 3 筆：成功 2 筆，無法下載 1 筆\n完成\n");
    EXPECT_EQ(outcome.status, 1);
}

// Through a proxy, each attempt to reach GPSS at a closed port is a CONNECT the proxy carries
// (and answers 502 for): a job with no way to GPSS, counted in its requests.
TEST(ParvendoRun, AfterThreePatentsInARowCannotReachGpssNoneMoreIsAskedAndTheStatusIsOne)
{
    // One at a time, the job must stop after exactly 3 patents. Two at a time, how many have begun
    // by then depends on timing, so only an upper bound of 6 is checked.
    const struct {
        const char* parallel;
        std::size_t patents_asked_at_most;  // side by side, those begun before the third failure reached the report
        bool exactly;
    } cases[] = {{"1", 3, true}, {"2", 6, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.parallel);
        const fixture::HttpProxy proxy;
        support::TempDir root;
        std::vector<std::string> numbers;
        std::vector<support::ListRow> rows;
        for (int i = 0; i < 40; ++i) {
            // Starting from 10 keeps the numbers equally long: TWI100010B for the first patent,
            // TWI100049B for the last.
            numbers.push_back("TWI1000" + std::to_string(10 + i) + "B");
            rows.push_back({numbers.back(), "X"});
        }
        support::write_list(root / "list.xlsx", rows);

        const auto outcome = support::run_parvendo(
            PARVENDO_EXECUTABLE, root.path(),
            std::string("run --no-pdf --parallel ") + row.parallel + " --list '" + list(root) + "'",
            "https://127.0.0.1:9", "PARVENDO_PROXY='" + proxy.address() + "' PARVENDO_RETRIES=2");
        EXPECT_EQ(outcome.status, 1) << outcome.err;

        const std::vector<std::string> carried = proxy.carried();
        // The first attempt plus the two retries set by PARVENDO_RETRIES=2. That makes exactly 9
        // requests one at a time, and at most 18 with two at a time.
        const std::size_t attempts_per_patent = 3;
        if (row.exactly)
            EXPECT_EQ(carried.size(), row.patents_asked_at_most * attempts_per_patent);
        else
            EXPECT_LE(carried.size(), row.patents_asked_at_most * attempts_per_patent);
        // Every request the proxy carried was an attempt to reach the closed port; nothing else
        // went through it.
        EXPECT_EQ(std::ranges::count(carried, std::string("CONNECT 127.0.0.1:9")),
                  static_cast<std::ptrdiff_t>(carried.size()));

        const std::string unasked = "無法連線到 GPSS，已停止嘗試（請檢查網路或 Proxy 設定）";
        const auto listed = tessivar::excel::read_first_worksheet(root / u8"檢索報告 無法下載清單.xlsx");
        // One row for each patent and no header, so row i belongs to `numbers[i]`. Fatal because
        // the loop below indexes `listed` up to that size.
        ASSERT_EQ(listed.size(), rows.size());
        // Only patents past the bound are sure never to have been asked for; those before it may
        // carry the reason of their own failed attempt.
        for (std::size_t i = row.patents_asked_at_most; i < rows.size(); ++i)
            EXPECT_EQ(listed[i], (tessivar::excel::CellRow{numbers[i], "X", unasked}));
        // The report is written even though no patent arrived, which is why the status is 1 and
        // not 2.
        EXPECT_TRUE(std::filesystem::exists(root / "檢索報告.docx"));
        EXPECT_NE(outcome.err.find(numbers.back() + " 無法下載\n　原因：" + unasked + "\n"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("共 40 筆：成功 0 筆，無法下載 40 筆\n完成\n"), std::string::npos) << outcome.err;
    }
}

TEST(ParvendoRun, ARootInUseByAnotherJobIsRefusedWithStatusTwo)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    // Another job's lock, as another `parvendo run` or window holds it.
    const auto other_job = tessivar::FileLock::try_take(root / ".parvendo.lock");
    // The lock must really be held, or the run would have no cause to be refused. `other_job`
    // stays in scope until the end of the test, and so throughout the run.
    ASSERT_TRUE(other_job);

    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "另一個檢索正在使用 " + root.path().string() + "，請稍後再試\n完成\n");
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告 紀錄.txt")) << "a job refused the root keeps no log";
}

TEST(ParvendoRun, ALockFileThatCannotBeTakenRefusesTheJobWithStatusTwo)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    // A directory under the lock file's name cannot be opened for writing as a file. The refusal
    // must then name the lock file and the system's reason, and not claim that another job is
    // using the root.
    std::filesystem::create_directory(root / ".parvendo.lock");

    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");

    EXPECT_EQ(outcome.status, 2);
    const std::string reason = std::make_error_code(std::errc::is_a_directory).message();
    EXPECT_EQ(outcome.err, "無法使用鎖定檔 " + (root / ".parvendo.lock").string() + "：" + reason + "\n完成\n");
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
}

// No list is written and none is named: the bad value of `--ratio` alone must end the program. The
// usage text goes to standard error here.
TEST(ParvendoRun, MalformedOptionStartsNoJob)
{
    support::TempDir root;
    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --ratio many");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("--ratio"), std::string::npos);
    EXPECT_NE(outcome.err.find("usage:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
}

TEST(Parvendo, HelpExitsZeroAndListsEveryOption)
{
    support::TempDir root;
    // Help is accepted both with and without the `run` command, in its long and short form. Unlike
    // the usage shown for a bad option, it goes to standard output with status 0.
    for (const char* arguments : {"--help", "-h", "run --help", "run -h"}) {
        SCOPED_TRACE(arguments);
        const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("--font-cjk NAME"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("PARVENDO_HOME"), std::string::npos) << outcome.out;
    }
}

}  // namespace
