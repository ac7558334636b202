// The list of failed patents a job writes beside its report: the numbers as the user wrote
// them, their relevance and reason, never over another file, and itself a list to run again.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/job/failure_list.hpp>
#include <engine/job/failure_reason.hpp>
#include <engine/job/patent_list.hpp>

#include <support/captured_lines.hpp>
#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/read_only_folder.hpp>
#include <support/zip_part.hpp>

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <utility>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

// Serves two patents that can be fetched and two that fail in different ways, 404 and 503, and
// runs whole jobs against that server. The tests then compare the job's outcome with the workbook
// it leaves beside the report.
class FailureList : public ::testing::Test {
protected:
    FailureList()
    {
        job.environment().gpss_origin = server.origin();
        engine_test::serve_pages(server, {"TWI111111B", "TWI333333B"});
        server.patent_page("TWI222222B", {.status = 404, .body = "not found"});
        server.patent_page("TWM444444U", {.status = 503, .body = "maintenance"});
    }

    // Two failing patents among good ones, written with the spaces and relevances a user might type.
    channel::StartData two_failing() const
    {
        support::write_list(job.root() / "list.xlsx", {{"TWI111111B", "X"},
                                                       {" TWI 222222B", "Y"},
                                                       {"TWI333333B", "A"},
                                                       {"TWM 444444U ", std::nullopt}});
        auto start = engine_test::fresh_start_data();
        start.list_path = utf8_of(job.root() / "list.xlsx");
        return start;
    }

    // Reads the latest outcome, so a job must have run to its end first.
    std::vector<std::string> failed_numbers() const
    {
        std::vector<std::string> numbers;
        for (const channel::PatentFailure& failure : job.outcome()->failures)
            numbers.push_back(failure.number);
        return numbers;
    }

    // Declared before the job, so it is built first and destroyed last: the constructor gives the
    // job its address, and the job must not outlive it.
    fixture::GpssServer server;
    JobHarness job;
};

TEST_F(FailureList, HoldsTheFailedNumbersAsWrittenBesideTheReport)
{
    job.run(two_failing());
    ASSERT_TRUE(job.outcome());
    const channel::JobOutcome& outcome = *job.outcome();
    // The name is the report's own, without its extension, followed by a fixed ending.
    const std::filesystem::path list = job.root() / u8"檢索報告 無法下載清單.xlsx";
    EXPECT_EQ(outcome.report_path, utf8_of(job.report()));
    EXPECT_EQ(outcome.failure_list_path, utf8_of(list));

    ASSERT_EQ(outcome.failures.size(), 2u);
    // The sheet has no heading row, so its first row is already a patent. A relevance that was
    // missing in the input comes back as empty text.
    const std::vector<tessivar::excel::CellRow> expected = {
        {" TWI 222222B", "Y", morlain::failure_reason(outcome.failures[0])},
        {"TWM 444444U ", "", morlain::failure_reason(outcome.failures[1])},
    };
    EXPECT_EQ(tessivar::excel::read_first_worksheet(list), expected);
    // Read as an input list, the same rows give a number without spaces for fetching, and beside
    // it the number as it was typed.
    EXPECT_EQ(morlain::read_patent_list(list),
              (morlain::PatentList{{.number = "TWI222222B", .number_as_written = " TWI 222222B", .relevance = "Y"},
                                   {.number = "TWM444444U", .number_as_written = "TWM 444444U ", .relevance = ""}}));
}

TEST_F(FailureList, PatentsWhosePdfWasNotSavedFollowTheFailuresAndAreFetchedAgain)
{
    auto start = two_failing();
    // With PDFs asked for, the two patents that can be fetched end up without one and so join the
    // list, although they did not fail.
    start.output_pdf = true;
    job.run(start);
    ASSERT_TRUE(job.outcome() && job.outcome()->failure_list_path);
    // A copy, because the second run below replaces the job's outcome and the old one is needed
    // for comparison.
    const channel::JobOutcome outcome = *job.outcome();
    ASSERT_EQ(outcome.failures.size(), 2u);
    ASSERT_EQ(outcome.missing_pdfs.size(), 2u);
    // Failures come first, whatever their place in the input: TWI111111B was its first row and is
    // third here. The added words tell a missing PDF from a patent that was not fetched at all.
    const std::vector<tessivar::excel::CellRow> expected = {
        {" TWI 222222B", "Y", morlain::failure_reason(outcome.failures[0])},
        {"TWM 444444U ", "", morlain::failure_reason(outcome.failures[1])},
        {"TWI111111B", "X", "說明書 PDF 未下載：" + outcome.missing_pdfs[0].text},
        {"TWI333333B", "A", "說明書 PDF 未下載：" + outcome.missing_pdfs[1].text},
    };
    EXPECT_EQ(tessivar::excel::read_first_worksheet(tessivar::path_from_utf8(*outcome.failure_list_path)), expected);

    auto again = engine_test::fresh_start_data();
    again.list_path = *outcome.failure_list_path;
    again.output_pdf = true;
    job.run(again);
    // All four rows are taken up again. A patent that only lacks its PDF counts as succeeded,
    // which is why the count is 2 and not 0.
    EXPECT_EQ(job.outcome()->patents, 4u);
    EXPECT_EQ(job.outcome()->succeeded, 2u);
    EXPECT_EQ(job.outcome()->missing_pdfs, outcome.missing_pdfs);
}

TEST_F(FailureList, EachColumnIsAsWideAsItsWidestTextWithCjkCharactersCountingTwo)
{
    // The widest text is in a different row for different columns, so measuring only the first row
    // or the last would not do.
    const std::vector<morlain::FailureListRow> rows = {
        {.number = "TWI222222B", .relevance = "X", .reason = "查無此專利（HTTP 404）"},
        {.number = " WO 2019/123456 A1", .relevance = "高度相關", .reason = "網頁內容不完整"},
    };
    const std::filesystem::path list = morlain::write_failure_list(job.report(), rows);
    const auto sheet = support::read_xml_part(list, "xl/worksheets/sheet1.xml");
    std::vector<std::pair<std::string, double>> columns;
    // Both ends of the column range are kept, so the comparison also shows that each column has an
    // entry of its own, "1-1" and not "1-3".
    for (const auto& col : sheet.select_nodes("//*[local-name()='col']"))
        columns.emplace_back(std::string(col.node().attribute("min").value()) + "-" + col.node().attribute("max").value(),
                             col.node().attribute("width").as_double());
    // Each width in characters: the widest text's, CJK characters counting 2, and one more, as the
    // sheet stores it with the cell's padding (5 pixels on a 7-pixel digit, in 1/256 of a character).
    const auto stored = [](double characters) { return static_cast<int>((characters * 7 + 5) / 7 * 256) / 256.0; };
    // The number " WO 2019/123456 A1" is 18 characters with its leading space. 高度相關 counts 4 × 2 =
    // 8. The first reason has 7 wide characters, brackets included, and 8 narrow ones: 14 + 8 =
    // 22. For the first column, stored(19) is 138 / 7 × 256 cut to 5046, over 256, about 19.71.
    EXPECT_EQ(columns, (std::vector<std::pair<std::string, double>>{
                           {"1-1", stored(18 + 1)}, {"2-2", stored(8 + 1)}, {"3-3", stored(22 + 1)}}));
    EXPECT_EQ(tessivar::excel::read_first_worksheet(list).size(), 2u);
}

TEST_F(FailureList, RunAgainGivesExactlyThoseFailures)
{
    job.run(two_failing());
    ASSERT_TRUE(job.outcome() && job.outcome()->failure_list_path);
    // Copied before the second run, which puts a new outcome in the place of this one.
    const std::vector<channel::PatentFailure> first = job.outcome()->failures;

    auto again = engine_test::fresh_start_data();
    // The failure list goes in unchanged as the input, which is what its plain rows of number,
    // relevance and reason are for.
    again.list_path = *job.outcome()->failure_list_path;
    const std::vector<std::string> messages = job.run(again);

    EXPECT_EQ(job.outcome()->patents, 2u);
    EXPECT_EQ(job.outcome()->succeeded, 0u);
    EXPECT_EQ(failed_numbers(), (std::vector<std::string>{"TWI222222B", "TWM444444U"}));
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].number);
        EXPECT_EQ(job.outcome()->failures[i].kind, first[i].kind);
        EXPECT_EQ(job.outcome()->failures[i].http_status, first[i].http_status);
        // The position counts within the list that was run. The failures were second and fourth
        // before; now they are all there is, at 0 and 1.
        EXPECT_EQ(job.outcome()->failures[i].position, i);
    }
    // Messages use the number without spaces, although the list holds it as typed.
    EXPECT_EQ(messages.front(), "TWI222222B 無法下載");
}

TEST_F(FailureList, NeverReplacesAFile)
{
    // A failure list without its report: the report, its list and its log all take the next name.
    support::write_file(job.root() / u8"檢索報告 無法下載清單.xlsx", "the user's");
    job.run(two_failing());
    EXPECT_EQ(job.outcome()->report_path, utf8_of(job.report(u8"檢索報告 (2).docx")));
    EXPECT_EQ(job.outcome()->failure_list_path, utf8_of(job.root() / u8"檢索報告 (2) 無法下載清單.xlsx"));
    EXPECT_EQ(support::read_file(job.root() / u8"檢索報告 無法下載清單.xlsx"), "the user's");

    // The second run finds the names with (2) taken by the first, and moves on to (3) for report
    // and list together.
    job.run(two_failing());
    EXPECT_EQ(job.outcome()->report_path, utf8_of(job.report(u8"檢索報告 (3).docx")));
    EXPECT_EQ(job.outcome()->failure_list_path, utf8_of(job.root() / u8"檢索報告 (3) 無法下載清單.xlsx"));
    // The same input gives the same rows in both lists, so the new name is all that differs.
    EXPECT_EQ(morlain::read_patent_list(job.root() / u8"檢索報告 (2) 無法下載清單.xlsx"),
              morlain::read_patent_list(job.root() / u8"檢索報告 (3) 無法下載清單.xlsx"));
}

TEST_F(FailureList, NoneWithoutFailures)
{
    job.run(job.listing({"TWI111111B", "TWI333333B"}));
    EXPECT_EQ(job.outcome()->succeeded, 2u);
    EXPECT_FALSE(job.outcome()->failure_list_path);
    // All that a job leaves here, apart from its input list: the lock, the data folder, the report
    // and its log. An empty failure list would show as one name too many.
    EXPECT_EQ(support::names_in(job.root()),
              (std::set<std::string>{".parvendo.lock", "list.xlsx", "專利數據", "檢索報告.docx", "檢索報告 紀錄.txt"}));
}

TEST(FailureListStep, UnwritableFolderIsAMessageAndTheReportStays)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    support::TempDir folder;
    const std::filesystem::path report = folder / u8"檢索報告.docx";
    support::write_file(report, "the report");
    // The superuser can write regardless of the folder's permissions, and then there would be no
    // failure to observe.
    if (!support::make_read_only(folder.path()))
        GTEST_SKIP() << "this user can write into a read-only folder (root)";
    const morlain::PatentList patents = {{.number = "TWI222222B", .number_as_written = " TWI 222222B", .relevance = "X"}};
    // Built by hand so that the step runs alone, without a job or a server. The failure's
    // position, 0, points to the one patent in the list above.
    channel::JobOutcome outcome{.failures = {{.number = "TWI222222B", .position = 0, .text = "HTTP 404"}},
                                .report_path = utf8_of(report)};
    channel::Queue progress;
    morlain::JobLog no_log;
    // Passes what the step reports on to the queue, where the test can take it out afterwards.
    morlain::LoggedProgress job_progress(progress, no_log);

    // The step must not let the write error out: the report is already finished, so a list that
    // cannot be written is only worth a message.
    const support::Captured captured =
        support::capture_lines([&] { morlain::list_failures(patents, outcome, job_progress); });

    EXPECT_FALSE(captured.error) << captured.error_text();
    // Only the start is compared, since what follows the colon is the reason for the failure,
    // which may differ between systems.
    const std::string expected = "無法寫入試算表 " + utf8_of(folder / u8"檢索報告 無法下載清單.xlsx") + "：";
    ASSERT_FALSE(progress.empty());
    const std::string message = channel::text_form(progress.take());
    EXPECT_TRUE(message.starts_with(expected)) << message;
    // Taking the message left the queue empty, so there was exactly one.
    EXPECT_TRUE(progress.empty());
    // The path stays unset, so the outcome does not point to a list that was never written.
    EXPECT_FALSE(outcome.failure_list_path);
    EXPECT_EQ(support::names_in(folder.path()), std::set<std::string>{"檢索報告.docx"});
    EXPECT_EQ(support::read_file(report), "the report");
    // Gives the owner write access again, without which the temporary folder's content could not
    // be deleted.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
#endif
}

}  // namespace
