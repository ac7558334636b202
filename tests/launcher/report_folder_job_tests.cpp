// `parvendo run --report-folder DIR`: the report and its failure list go to DIR, the data folders
// and the lock stay in the install root, and a folder that cannot take the report starts no job.

#include "full_job.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

using full_job::FullJob;
using full_job::Gpss;

TEST_F(FullJob, TheReportAndItsFailureListGoToTheReportFolderAndTheDataStayInTheRoot)
{
    Gpss gpss(offices, support::read_file(root / "drawing.png"));
    const std::filesystem::path reports = root / u8"報告 資料夾";
    std::filesystem::create_directory(reports);
    std::vector<full_job::Patent> patents = offices;
    patents.push_back({"TWI999999B", "/pdf/none.pdf"});

    const auto outcome = run(patents, gpss, "--no-pdf --report-folder '" + reports.string() + "'");

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.out.find("已寫入檢索報告：" + (reports / u8"檢索報告.docx").string()), std::string::npos)
        << outcome.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(reports / u8"檢索報告.docx"));
    EXPECT_TRUE(std::filesystem::is_regular_file(reports / u8"檢索報告 無法下載清單.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告.docx"));
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告 無法下載清單.xlsx"));
    EXPECT_TRUE(std::filesystem::is_directory(root / u8"專利數據" / "TWI123456B"));
    EXPECT_TRUE(std::filesystem::exists(root / ".parvendo.lock"));
    EXPECT_FALSE(std::filesystem::exists(reports / u8"專利數據"));
    EXPECT_FALSE(std::filesystem::exists(reports / ".parvendo.lock"));
}

TEST_F(FullJob, AReportFolderThatIsMissingOrAFileIsRefusedBeforeAnyRequest)
{
    support::write_file(root / "a file", "not a folder");
    const struct {
        const char* name;
        std::filesystem::path folder;
        std::errc reason;
    } cases[] = {
        {"missing", root / u8"沒有這個資料夾", std::errc::no_such_file_or_directory},
        {"a file", root / "a file", std::errc::not_a_directory},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Gpss gpss(offices, support::read_file(root / "drawing.png"));
        const auto outcome = run(offices, gpss, "--report-folder '" + row.folder.string() + "'");

        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "無法使用報告資料夾：" + row.folder.string() + "：" +
                                   std::make_error_code(row.reason).message() + "\n完成\n");
        EXPECT_TRUE(gpss.server.requests().empty());
        EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告.docx"));
        EXPECT_FALSE(std::filesystem::exists(root / u8"專利數據"));
        // The job held the root, so it kept its log there, under the name its report would have had.
        const std::string log = support::log_without_time_stamps(support::read_file(root / u8"檢索報告 紀錄.txt"));
        EXPECT_TRUE(log.ends_with("<time> " + outcome.err.substr(0, outcome.err.find('\n')) + "\n<time> 完成\n")) << log;
        std::filesystem::remove(root / u8"檢索報告 紀錄.txt");
    }
}

}  // namespace
