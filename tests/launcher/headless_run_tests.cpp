// `parvendo run` as a user at a terminal runs it: the real executable, its
// output streams and its exit status.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>

#include <toolkit/platform/file_lock.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The list spreadsheet's path in the install root.
std::string list(const support::TempDir& root) { return (root / "list.xlsx").string(); }

std::string last_line(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line))
        last = line;
    return last;
}

TEST(ParvendoRun, EmptyListWritesTheReportAndSaysWhere)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "共 0 筆：成功 0 筆，無法下載 0 筆\n完成\n");
    EXPECT_NE(outcome.out.find((root / "檢索報告.docx").string()), std::string::npos) << outcome.out;
}

TEST(ParvendoRun, UnreadableListGivesItsMessageThenDoneAndStatusTwo)
{
    support::TempDir root;
    std::ofstream(root / "list.xlsx") << "not a spreadsheet";
    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("無法讀取專利清單："), std::string::npos) << outcome.err;
    EXPECT_EQ(last_line(outcome.err), "完成");
}

TEST(ParvendoRun, EveryPatentHasItsLineAndAFailureGivesStatusOne)
{
    fixture::GpssServer server;
    for (const char* number : {"TWI111111B", "TWI333333B"})
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
    server.patent_page("TWI222222B", {.status = 404, .body = "not found"});
    support::TempDir root;
    support::write_list(root / "list.xlsx", {{"TWI111111B", "X"}, {"TWI222222B", "Y"}, {"TWI333333B", "A"}});

    const auto outcome =
        support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --no-pdf --list '" + list(root) + "'", server.origin());
    EXPECT_EQ(outcome.err, "TWI111111B\nTWI222222B 無法下載\n　原因：查無此專利（HTTP 404）\nTWI333333B\n"
                           "共 3 筆：成功 2 筆，無法下載 1 筆\n完成\n");
    EXPECT_EQ(outcome.status, 1);
}

TEST(ParvendoRun, ARootInUseByAnotherJobIsRefusedWithStatusTwo)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    // Another job's lock, as another `parvendo run` or window holds it.
    const auto other_job = tessivar::FileLock::try_take(root / ".parvendo.lock");
    ASSERT_TRUE(other_job);

    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + list(root) + "'");

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "另一個檢索正在使用 " + root.path().string() + "，請稍後再試\n完成\n");
    EXPECT_FALSE(std::filesystem::exists(root / "檢索報告.docx"));
}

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
    for (const char* arguments : {"--help", "-h", "run --help", "run -h"}) {
        SCOPED_TRACE(arguments);
        const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("--font-cjk NAME"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("PARVENDO_HOME"), std::string::npos) << outcome.out;
    }
}

}  // namespace
