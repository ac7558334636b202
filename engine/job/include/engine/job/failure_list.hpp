#pragma once
// The list to re-run: beside the report and named after it, every failed patent's number as the
// user wrote it, its relevance and why it failed, then every patent whose requested PDF was not
// saved, with why. It has no header row, so it is itself a list for the next job.

#include <engine/job/logged_progress.hpp>
#include <engine/job/patent_list.hpp>

#include <channel/channel.hpp>
#include <channel/job_outcome.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morlain {

// Follows the report's file stem in the failure list's.
inline constexpr std::string_view failure_list_suffix = " 無法下載清單";

struct FailureListRow {
    std::string number;     // the cell text as the user wrote it
    std::string relevance;  // as given; "" when the list gave none
    std::string reason;
};

// Before why a patent's requested PDF was not saved, in its row's reason.
inline constexpr std::string_view missing_pdf_reason_prefix = "說明書 PDF 未下載：";

// A row for each of the outcome's failures, in their order, each taken from its position in
// `patents`; then a row for each of its missing PDFs, in list order, reason
// "說明書 PDF 未下載：<why>", each taken from the next patent of that number that did not fail.
std::vector<FailureListRow> failure_list_rows(const PatentList& patents, const channel::JobOutcome& outcome);

// Writes `rows` as "<report's name> 無法下載清單.xlsx" beside `report`, or "… 無法下載清單 (2).xlsx", ...
// when that name is taken. Returns the path written; throws tessivar::ExcelError naming the path and the reason.
std::filesystem::path write_failure_list(const std::filesystem::path& report, const std::vector<FailureListRow>& rows);

// When the job wrote its report and some patents failed or missed their PDF: writes their list, puts its path in
// `outcome` and says so in a diagnostic line. A list that cannot be written is a diagnostic line
// and a progress message naming the path and the reason; the report stays as it is.
void list_failures(const PatentList& patents, channel::JobOutcome& outcome, LoggedProgress& progress);

}  // namespace morlain
