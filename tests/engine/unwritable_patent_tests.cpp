// A patent whose files cannot be written into its folder fails alone: the report holds no table of
// it, and the report, the summary, the outcome and the failure list all tell the same patents,
// fetched one after another or side by side.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/store/patent_folder.hpp>

#include <support/files.hpp>
#include <support/report_tables.hpp>
#include <support/zip_part.hpp>

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

const std::vector<std::string> good_numbers = {"TWI111111B", "TWI333333B"};

// The body's patent tables and page breaks, in order: "table" or "break" for each.
std::vector<std::string> tables_and_breaks(const std::filesystem::path& report)
{
    const pugi::xml_document xml = support::read_xml_part(report, "word/document.xml");
    std::vector<std::string> body;
    for (pugi::xml_node child : xml.select_node("//w:body").node().children()) {
        if (std::string(child.name()) == "w:tbl")
            body.emplace_back("table");
        else if (!child.select_node(".//w:br[@w:type='page']").node().empty())
            body.emplace_back("break");
    }
    return body;
}

// Runs a job over `bad` then the good numbers, one after another and two at once, after
// `spoil` has made `bad`'s folder unable to take its files; checks that only the good ones are
// in the report and that `bad` is failed once everywhere the job tells it.
void expect_failed_alone(const std::string& bad, const std::function<void(const std::filesystem::path&)>& spoil)
{
    for (const int parallel : {1, 2}) {
        SCOPED_TRACE("parallel " + std::to_string(parallel));
        fixture::GpssServer server;
        engine_test::serve_pages(server, {bad, good_numbers[0], good_numbers[1]});
        JobHarness job;
        job.environment().gpss_origin = server.origin();
        const std::filesystem::path bad_folder = morlain::patent_folder_of(job.root(), bad);
        spoil(bad_folder);
        auto start = job.listing({bad, good_numbers[0], good_numbers[1]});
        start.parallel = parallel;

        const std::vector<std::string> messages = job.run(start);
        std::error_code ignored;
        std::filesystem::permissions(bad_folder, std::filesystem::perms::owner_all, ignored);

        ASSERT_TRUE(job.outcome());
        const channel::JobOutcome& outcome = *job.outcome();
        EXPECT_EQ(outcome.patents, 3u);
        EXPECT_EQ(outcome.succeeded, 2u);
        ASSERT_EQ(outcome.failures.size(), 1u);
        EXPECT_EQ(outcome.failures[0].number, bad);
        EXPECT_EQ(outcome.failures[0].position, 0u);
        ASSERT_TRUE(outcome.report_path);
        EXPECT_EQ(support::report_table_numbers(job.report()), good_numbers);
        EXPECT_EQ(tables_and_breaks(job.report()), (std::vector<std::string>{"table", "break", "table"}))
            << "a page break only between two tables";
        EXPECT_NE(std::ranges::find(messages, bad + " 無法下載"), messages.end());
        EXPECT_EQ(std::ranges::count(messages, bad), 0) << "no line of a patent that went through";
        EXPECT_NE(std::ranges::find(messages, "共 3 筆：成功 2 筆，無法下載 1 筆"), messages.end());
        ASSERT_TRUE(outcome.failure_list_path);
        const auto rows = tessivar::excel::read_first_worksheet(tessivar::path_from_utf8(*outcome.failure_list_path));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(0), bad);
    }
}

TEST(UnwritablePatent, APatentWhoseFilesCannotBeWrittenHasNoTableAndIsFailedOnce)
{
    const struct {
        const char* name;
        std::string number;
        std::function<void(const std::filesystem::path&)> spoil;
    } cases[] = {
        {"its folder is a file", "TWI222222B",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder.parent_path());
             support::write_file(folder, "a file where the patent's folder goes");
         }},
        {"its number makes a name too long", "TWI" + std::string(300, '2') + "B",
         [](const std::filesystem::path&) {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        expect_failed_alone(row.number, row.spoil);
    }
}

TEST(UnwritablePatent, APatentWhoseFolderCannotBeEnteredHasNoTableAndIsFailedOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs, which std::filesystem::permissions does not set";
#else
    support::TempDir probe;
    std::filesystem::create_directory(probe / "closed");
    std::filesystem::permissions(probe / "closed", std::filesystem::perms::none);
    const bool enters_anyway = access((probe / "closed").c_str(), W_OK) == 0;
    std::filesystem::permissions(probe / "closed", std::filesystem::perms::owner_all);
    if (enters_anyway)
        GTEST_SKIP() << "this user can write into a folder of mode 000 (root)";
    expect_failed_alone("TWI222222B", [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::none);
    });
#endif
}

}  // namespace
