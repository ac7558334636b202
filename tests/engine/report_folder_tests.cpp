// A job whose start data names a report folder: that folder is checked before the job begins and
// cleared of what a crashed job's save left there, recognised by the same names as in the root.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/read_only_folder.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

// Runs jobs through the harness with a report folder below the job's root and looks at what the
// folder holds afterwards. One test plants files there and tells a save's leftovers from similar
// names; the other takes the write permission away and expects the job to end before its first
// request. The string here is the message that closes the job's list, even when the job is
// refused.
const std::string marker = "$$$檢索報告完成$$$";

TEST(ReportFolder, WhatACrashedSaveLeftThereIsRemovedAndNothingElse)
{
    JobHarness job;
    const std::filesystem::path reports = job.root() / u8"報告";
    std::filesystem::create_directory(reports);
    // A leftover has a leading dot, the name of a report or of its list, sixteen lower-case hex
    // digits and .tmp; the counter in "(2)" belongs to the name.
    const std::vector<std::filesystem::path> leftovers = {
        reports / u8".檢索報告 (2).docx.fedcba9876543210.tmp",
        reports / u8".檢索報告 無法下載清單.xlsx.00112233445566ff.tmp",
    };
    // The first differs from a leftover just by its upper-case hex digits, the second by its
    // report name.
    const std::vector<std::filesystem::path> look_alikes = {
        reports / u8".檢索報告.docx.0123456789ABCDEF.tmp",
        reports / u8".其他報告.docx.0123456789abcdef.tmp",
        reports / u8"notes.part",
    };
    for (const auto& file : leftovers)
        support::write_file(file, "left by a crash");
    for (const auto& file : look_alikes)
        support::write_file(file, "the user's own file");
    auto start = job.listing({});
    start.report_folder = utf8_of(reports);

    job.run(start);

    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->report_path, utf8_of(reports / u8"檢索報告.docx"));
    for (const auto& file : leftovers)
        EXPECT_FALSE(std::filesystem::exists(file)) << utf8_of(file);
    for (const auto& file : look_alikes)
        EXPECT_EQ(support::read_file(file), "the user's own file") << utf8_of(file);
}

TEST(ReportFolder, AFolderThatCannotBeWrittenIsRefusedBeforeAnyRequest)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI123456B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    const std::filesystem::path reports = job.root() / u8"唯讀 報告";
    std::filesystem::create_directory(reports);
    if (!support::make_read_only(reports))
        GTEST_SKIP() << "this user can write into a read-only folder (root)";
    auto start = job.listing({"TWI123456B"});
    start.report_folder = utf8_of(reports);

    const auto messages = job.run(start);
    // Given back before the first assertion, because a failing ASSERT leaves the test at once and
    // the folder would stay read-only.
    std::filesystem::permissions(reports, std::filesystem::perms::owner_all);

    const std::string refused = "無法使用報告資料夾：" + utf8_of(reports) + "：" +
                                std::make_error_code(std::errc::permission_denied).message();
    EXPECT_EQ(messages, (std::vector<std::string>{refused, marker}));
    ASSERT_TRUE(job.outcome());
    EXPECT_FALSE(job.outcome()->started);
    EXPECT_EQ(job.outcome()->problem, refused);
    EXPECT_FALSE(job.outcome()->report_path);
    // The server does offer the listed patent, so an empty request list shows that the folder was
    // checked before the network was used.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(std::filesystem::is_empty(reports));
#endif
}

}  // namespace
