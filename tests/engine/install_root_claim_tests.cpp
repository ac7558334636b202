// One job per install root at a time, and what jobs that died midway left there removed by the next.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/job/install_root_claim.hpp>
#include <support/files.hpp>
#include <support/planted_link.hpp>
#include <support/temp_dir.hpp>
#include <support/waiting.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";

TEST(InstallRootClaim, ASecondJobInTheSameRootIsRefusedAndTheFirstGoesOnWhole)
{
    fixture::GpssServer server;
    server.patent_page("TWI111111B",
                       {.body = fixture::sample_patent_page("TWI111111B"), .delay_headers = std::chrono::seconds(3)});
    JobHarness first;
    first.environment().gpss_origin = server.origin();
    JobHarness second;
    second.environment().install_root = first.root();
    second.environment().gpss_origin = server.origin();

    std::thread first_job([&] { first.run(first.listing({"TWI111111B"})); });
    // The first job asks for its page only once it holds the root.
    support::wait_until([&] { return !server.requests().empty(); });
    const std::vector<std::string> refused = second.run(second.listing({"TWI111111B"}));
    first_job.join();

    const std::string in_use = "另一個檢索正在使用 " + utf8_of(first.root()) + "，請稍後再試";
    EXPECT_EQ(refused, (std::vector<std::string>{in_use, marker}));
    ASSERT_TRUE(second.outcome());
    EXPECT_FALSE(second.outcome()->started);
    EXPECT_EQ(second.outcome()->problem, in_use);
    ASSERT_TRUE(first.outcome());
    EXPECT_EQ(first.outcome()->succeeded, 1u);
    EXPECT_EQ(first.outcome()->report_path, utf8_of(first.report()));

    // The root is free again once the first job has ended.
    second.run(second.listing({}));
    ASSERT_TRUE(second.outcome());
    EXPECT_TRUE(second.outcome()->started);
    EXPECT_EQ(second.outcome()->report_path, utf8_of(first.report(u8"檢索報告 (2).docx")));
}

TEST(InstallRootClaim, ARootThatDoesNotExistYetIsMadeAndHeldByTheFirstClaim)
{
    support::TempDir temp;
    const std::filesystem::path root = temp / u8"新的 根目錄" / "Parvendo";
    const std::optional<morlain::InstallRootClaim> first = morlain::claim_install_root(root);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->lock);
    EXPECT_FALSE(morlain::claim_install_root(root)) << "a second job started meanwhile is refused";
}

TEST(InstallRootClaim, TheNextJobRemovesExactlyWhatACrashedJobLeft)
{
    JobHarness job;
    const std::filesystem::path patent = job.root() / u8"專利數據" / "TWI111111B";
    std::filesystem::create_directories(patent / u8"folder.part");
    const std::filesystem::path outside = job.root().parent_path() / (job.root().filename().string() + "-outside.txt");
    support::write_file(outside, "the user's own file");
    const std::vector<std::filesystem::path> leftovers = {
        job.root() / u8".檢索報告.docx.0123456789abcdef.tmp",
        job.root() / u8".檢索報告 (2).docx.fedcba9876543210.tmp",
        job.root() / u8".檢索報告 無法下載清單.xlsx.00112233445566ff.tmp",
        job.root() / u8".檢索報告 (3) 無法下載清單 (2).xlsx.00112233445566ff.tmp",
        patent / u8"標題.txt.part",
        patent / u8"1.png.part",
        patent / u8"TWBN-I111111.pdf.part",
    };
    const std::vector<std::filesystem::path> look_alikes = {
        job.root() / u8".檢索報告.docx.tmp",
        job.root() / u8".檢索報告.docx.0123456789ABCDEF.tmp",
        job.root() / u8"檢索報告.docx.0123456789abcdef.tmp",
        job.root() / u8".其他報告.docx.0123456789abcdef.tmp",
        job.root() / u8".檢索報告 (0).docx.0123456789abcdef.tmp",
        job.root() / u8"notes.part",
        patent / u8"標題.txt",
    };
    for (const auto& file : leftovers)
        support::write_file(file, "left by a crash");
    for (const auto& file : look_alikes)
        support::write_file(file, "the user's own file");
    if (const std::string why = support::plant_link(outside, patent / u8"摘要.txt.part"); !why.empty()) {
        std::filesystem::remove(outside);
        GTEST_SKIP() << why;
    }

    job.run(job.listing({}));

    ASSERT_TRUE(job.outcome());
    ASSERT_TRUE(job.outcome()->report_path);
    for (const auto& file : leftovers)
        EXPECT_FALSE(std::filesystem::exists(file)) << utf8_of(file);
    for (const auto& file : look_alikes)
        EXPECT_EQ(support::read_file(file), "the user's own file") << utf8_of(file);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(patent / u8"摘要.txt.part")));
    EXPECT_EQ(support::read_file(outside), "the user's own file");
    EXPECT_TRUE(std::filesystem::is_directory(patent / u8"folder.part"));
    std::filesystem::remove(outside);
}

}  // namespace
