/*
 * Turns the failures and unsaved PDFs of a job's outcome into a workbook beside its report.
 * list_failures decides whether a list is due, has failure_list_rows build the rows and
 * write_failure_list save them, then puts the saved path into the outcome. It has to run after the
 * report is saved, because the list takes its folder and name from report_path.
 */
#include <engine/job/failure_list.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/job/failure_reason.hpp>

#include <toolkit/excel/workbook_rows.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <exception>

namespace morlain {
namespace {

constexpr std::string_view list_written_prefix = "已寫入無法下載清單：";

}  // namespace

std::vector<FailureListRow> failure_list_rows(const PatentList& patents, const channel::JobOutcome& outcome)
{
    std::vector<FailureListRow> rows;
    rows.reserve(outcome.failures.size() + outcome.missing_pdfs.size());
    std::vector<bool> failed(patents.size(), false);
    for (const channel::PatentFailure& failure : outcome.failures) {
        const ListedPatent& patent = patents[failure.position];
        failed[failure.position] = true;
        rows.push_back(
            {.number = patent.number_as_written, .relevance = patent.relevance, .reason = failure_reason(failure)});
    }
    // Missing PDFs carry a number but no position, so one forward scan pairs them with the list
    // and relies on both being in list order. Stepping past each match gives a number listed twice
    // its own row each time: for A, B, A with the first A failed, a missing PDF of A lands on the
    // third entry.
    std::size_t position = 0;
    for (const channel::MissingSpecification& missing : outcome.missing_pdfs) {
        while (position < patents.size() && (failed[position] || patents[position].number != missing.number))
            ++position;
        if (position == patents.size())
            break;
        const ListedPatent& patent = patents[position++];
        rows.push_back({.number = patent.number_as_written,
                        .relevance = patent.relevance,
                        .reason = std::string(missing_pdf_reason_prefix) + missing.text});
    }
    return rows;
}

std::filesystem::path write_failure_list(const std::filesystem::path& report, const std::vector<FailureListRow>& rows)
{
    std::vector<tessivar::excel::CellRow> cells;
    cells.reserve(rows.size());
    for (const FailureListRow& row : rows)
        cells.push_back({row.number, row.relevance, row.reason});
    const std::string stem = tessivar::utf8_of(report.stem()) + std::string(failure_list_suffix);
    return tessivar::excel::save_new_workbook(report.parent_path(), stem, cells);
}

void list_failures(const PatentList& patents, channel::JobOutcome& outcome, LoggedProgress& progress)
{
    if ((outcome.failures.empty() && outcome.missing_pdfs.empty()) || !outcome.report_path)
        return;
    // A list that cannot be saved is only reported: failure_list_path stays unset and the outcome
    // keeps its report.
    try {
        const std::filesystem::path written = write_failure_list(
            tessivar::path_from_utf8(*outcome.report_path), failure_list_rows(patents, outcome));
        outcome.failure_list_path = tessivar::utf8_of(written);
        diagnostic(std::string(list_written_prefix) + *outcome.failure_list_path);
    } catch (const std::exception& error) {
        diagnostic(error.what());
        progress.put(std::string(error.what()));
    }
}

}  // namespace morlain
