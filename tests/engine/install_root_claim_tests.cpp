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
#include <fstream>
#include <iostream>
#include <functional>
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
    const morlain::InstallRootClaim first = morlain::claim_install_root(root);
    EXPECT_TRUE(first.lock);
    EXPECT_EQ(first.refusal, "");
    const morlain::InstallRootClaim second = morlain::claim_install_root(root);
    EXPECT_FALSE(second.lock) << "a second job started meanwhile is refused";
    EXPECT_TRUE(second.refused());
    EXPECT_EQ(second.refusal, "另一個檢索正在使用 " + utf8_of(root) + "，請稍後再試");
}

// A lock file the job cannot take refuses the job as a held one does, so that no second job
// runs beside a first one and empties its PDF collection; the reason names the lock file.
TEST(InstallRootClaim, ALockFileThatCannotBeTakenRefusesTheJobAndChangesNothing)
{
    const struct {
        const char* name;
        // Spoils the lock file at `lock`; returns why this system cannot, and the case then passes over.
        std::function<std::string(const std::filesystem::path& lock)> spoil;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& lock) {
             std::filesystem::create_directory(lock);
             return std::string();
         }},
        {"a read-only file", [](const std::filesystem::path& lock) {
             support::write_file(lock, "");
             std::filesystem::permissions(lock, std::filesystem::perms::owner_read);
             // Root, and Wine's user when Wine runs as root, write read-only files all the same.
             const bool writable = std::ofstream(lock, std::ios::app).is_open();
             return writable ? std::string("this user writes read-only files") : std::string();
         }},
        {"a link", [](const std::filesystem::path& lock) {
             support::write_file(lock.parent_path() / "elsewhere.lock", "");
             return support::plant_link(lock.parent_path() / "elsewhere.lock", lock);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        JobHarness job;
        const std::filesystem::path lock = job.root() / ".parvendo.lock";
        const std::filesystem::path earlier_pdf = job.root() / u8"專利檢索公開說明書" / "TWBN-I111111.pdf";
        std::filesystem::create_directories(earlier_pdf.parent_path());
        support::write_file(earlier_pdf, "an earlier job's PDF");
        if (const std::string why = row.spoil(lock); !why.empty()) {
            std::cout << row.name << " passed over: " << why << '\n';
            continue;
        }
        auto start = job.listing({"TWI111111B"});
        start.output_pdf = true;

        const std::vector<std::string> messages = job.run(start);

        const std::string prefix = "無法使用鎖定檔 " + utf8_of(lock) + "：";
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[0].starts_with(prefix) && messages[0].size() > prefix.size()) << messages[0];
        EXPECT_EQ(messages[1], marker);
        ASSERT_TRUE(job.outcome());
        EXPECT_FALSE(job.outcome()->started);
        EXPECT_EQ(job.outcome()->problem, messages[0]);
        EXPECT_FALSE(job.outcome()->log_path);
        EXPECT_EQ(support::read_file(earlier_pdf), "an earlier job's PDF");
        EXPECT_FALSE(std::filesystem::exists(job.report()));
        std::error_code not_a_file;
        std::filesystem::permissions(lock, std::filesystem::perms::owner_all, not_a_file);
    }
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

// What a report's save leaves when its process dies at each of its stages, as a real save makes
// them: the changed parts spooled beside the temporary report, the zip library's file in the
// making (six letters and digits on POSIX, eight hexadecimal digits on Windows) and the finished
// temporary report not yet moved into place. The next job removes all of it, in the root and in
// its report folder, and nothing that only looks like it.
TEST(InstallRootClaim, WhatASaveKilledAtAnyStageLeftIsRemovedByTheNextJob)
{
    const std::u8string temporary = u8".檢索報告 (2).docx.fae3b937b0d571d2.tmp";
    const struct {
        const char* stage;
        std::vector<std::u8string> left;
    } stages[] = {
        {"spooling the first part", {temporary + u8".part1.xml"}},
        {"spooling the parts", {temporary + u8".part1.xml", temporary + u8".part12.xml"}},
        {"writing the zip", {temporary + u8".part1.xml", temporary + u8".part2.xml", temporary + u8".q96svb"}},
        {"writing the zip on Windows", {temporary + u8".part1.xml", temporary + u8".0badf00d"}},
        {"the zip written", {temporary + u8".part1.xml", temporary + u8".part2.xml", temporary}},
        {"the spool removed", {temporary}},
        {"the failure list's", {u8".檢索報告 無法下載清單.xlsx.00112233445566ff.tmp"}},
    };
    std::vector<std::u8string> look_alikes = {
        temporary + u8".part0.xml",   temporary + u8".part01.xml", temporary + u8".part.xml",
        temporary + u8".part1.txt",   temporary + u8".q96sv",
        temporary + u8".q96svb1",     temporary + u8".q96svb.xml", u8"檢索報告 (2).docx.fae3b937b0d571d2.tmp.q96svb",
        u8".其他報告.docx.fae3b937b0d571d2.tmp.part1.xml",
        u8".檢索報告.docx.fae3b937b0d571d.tmp.part1.xml",
    };
#ifndef _WIN32
    // Windows' names ignore case, so there this one is the zip library's own.
    look_alikes.push_back(temporary + u8".Q96SVB");
#endif
    for (const auto& row : stages) {
        for (const bool in_report_folder : {false, true}) {
            SCOPED_TRACE(std::string(row.stage) + (in_report_folder ? " in the report folder" : " in the root"));
            JobHarness job;
            const std::filesystem::path folder = in_report_folder ? job.root() / u8"報告" : job.root();
            std::filesystem::create_directories(folder);
            for (const auto& name : row.left)
                support::write_file(folder / name, "left by a killed save");
            for (const auto& name : look_alikes)
                support::write_file(folder / name, "the user's own file");
            auto start = job.listing({});
            if (in_report_folder)
                start.report_folder = utf8_of(folder);

            job.run(start);

            ASSERT_TRUE(job.outcome());
            EXPECT_EQ(job.outcome()->report_path, utf8_of(folder / u8"檢索報告.docx"));
            for (const auto& name : row.left)
                EXPECT_FALSE(std::filesystem::exists(folder / name)) << utf8_of(folder / name);
            for (const auto& name : look_alikes)
                EXPECT_EQ(support::read_file(folder / name), "the user's own file") << utf8_of(folder / name);
        }
    }
}

}  // namespace
