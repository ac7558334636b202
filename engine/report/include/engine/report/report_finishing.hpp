#pragma once
// The report's heading and date, filled in once every patent has its table.

#include <engine/report/report_document.hpp>

#include <channel/start_data.hpp>

#include <chrono>
#include <string>

namespace morlain {

// Marks where the report's tables belong; every table call looks for it, and the heading replaces it at the end.
inline constexpr const char* heading_placeholder = "$$$A1$$$";
inline constexpr const char* year_placeholder = "$$$D1$$$";
inline constexpr const char* month_placeholder = "$$$D2$$$";
inline constexpr const char* day_placeholder = "$$$D3$$$";
inline constexpr const char* report_heading = "檢索前案";
inline constexpr const char* report_name = "檢索報告";
// The program the report's properties name as its last editor.
inline constexpr const char* report_editor = "Parvendo";

// The local calendar date now.
std::chrono::year_month_day local_today();

// Queues the heading and the three date parts, scaled by the start data's
// ratio, in the start data's fonts, and applies them.
void fill_heading_and_date(Document& document, const channel::StartData& start, std::chrono::year_month_day date);

// The report's properties say it was made and last changed by Parvendo at `time`; its creator stays.
void stamp_report(Document& document, std::chrono::system_clock::time_point time);

}  // namespace morlain
