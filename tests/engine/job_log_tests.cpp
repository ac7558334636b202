// The job's log as its outcome names it: made under the first name free for the report, its log
// and its failure list, and renamed after the report when the report had to take a later name.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/read_only_folder.hpp>
#include <support/written_files.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

TEST(JobLog, FollowsTheReportToTheNameItTookAndIsNamedInTheOutcome)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI111111B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    // Someone saves a report of their own under the first name while the job runs.
    server.patent_page("TWI111111B", {.body = fixture::sample_patent_page("TWI111111B"), .on_arrival = [&] {
        EXPECT_TRUE(std::filesystem::exists(job.root() / u8"檢索報告 紀錄.txt")) << "made as the job begins";
        support::write_file(job.report(), "the user's");
    }});

    job.run(job.listing({"TWI111111B"}));

    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->report_path, utf8_of(job.report(u8"檢索報告 (2).docx")));
    EXPECT_EQ(job.outcome()->log_path, utf8_of(job.root() / u8"檢索報告 (2) 紀錄.txt"));
    EXPECT_FALSE(std::filesystem::exists(job.root() / u8"檢索報告 紀錄.txt"));
    EXPECT_EQ(support::read_file(job.report()), "the user's");
    const std::string log = support::log_without_time_stamps(support::read_file(job.root() / u8"檢索報告 (2) 紀錄.txt"));
    EXPECT_TRUE(log.starts_with("<time> 現在檢索 --> TWI111111B\n")) << log;
    EXPECT_TRUE(log.ends_with("<time> 完成\n<time> 已寫入檢索報告：" + utf8_of(job.report(u8"檢索報告 (2).docx")) + "\n"))
        << log;
}

TEST(JobLog, ALogThatCannotBeMadeNeverStopsTheJob)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI111111B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    const auto start = job.listing({"TWI111111B"});
    // Earlier logs hold every name a log may take; the report's own name is free.
    support::write_file(job.root() / u8"檢索報告 紀錄.txt", "an earlier log");
    for (int copy = 2; copy <= 10000; ++copy)
        support::write_file(job.root() / tessivar::path_from_utf8("檢索報告 (" + std::to_string(copy) + ") 紀錄.txt"), "");

    const std::vector<std::string> messages = job.run(start);

    ASSERT_TRUE(job.outcome());
    EXPECT_FALSE(job.outcome()->log_path);
    EXPECT_EQ(job.outcome()->succeeded, 1u) << "the job went on without its log";
    EXPECT_EQ(job.outcome()->report_path, utf8_of(job.report()));
    EXPECT_FALSE(server.requests().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "TWI111111B");
    EXPECT_EQ(support::read_file(job.root() / u8"檢索報告 紀錄.txt"), "an earlier log");
}

TEST(JobLog, ARootThatTakesNoNewFileKeepsNoLogAndTheJobSaysWhyItEnded)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI111111B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    const auto start = job.listing({"TWI111111B"});
    // The lock file and the data folder are there already and stay writable; the root takes no new file.
    support::write_file(job.root() / ".parvendo.lock", "");
    std::filesystem::create_directory(job.root() / u8"專利數據");
    if (!support::make_read_only(job.root()))
        GTEST_SKIP() << "this user can write into a read-only folder (root)";

    const std::vector<std::string> messages = job.run(start);
    std::filesystem::permissions(job.root(), std::filesystem::perms::owner_all);

    ASSERT_TRUE(job.outcome());
    EXPECT_FALSE(job.outcome()->log_path);
    const std::string refused = "無法寫入資料夾：" + utf8_of(job.root()) + "：" +
                                std::make_error_code(std::errc::permission_denied).message();
    EXPECT_EQ(messages, (std::vector<std::string>{refused, "$$$檢索報告完成$$$"}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(job.root() / u8"檢索報告 紀錄.txt"));
#endif
}

TEST(JobLog, ARecordTheEngineRefusesKeepsNoLog)
{
    JobHarness job;
    channel::Record record = channel::to_record(engine_test::fresh_start_data());
    record.set(channel::key_size_ratio, std::string("large"));

    job.run_record(record);

    ASSERT_TRUE(job.outcome());
    EXPECT_FALSE(job.outcome()->log_path);
    EXPECT_TRUE(std::filesystem::is_empty(job.root()));
}

}  // namespace
