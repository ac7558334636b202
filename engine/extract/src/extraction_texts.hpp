#pragma once
// The fixed texts the extraction looks for on a GPSS page, byte for byte.

#include <string_view>

namespace morlain::texts {

// Abstract block and its marker lines.
inline constexpr std::string_view abstract_class = "divsum_AB";
inline constexpr std::string_view abstract_not_available = "Abstract not available for";
inline constexpr std::string_view abstract_of_corresponding = "Abstract of corresponding document";

// Claims panel.
inline constexpr std::string_view section_panel_classes = "panel panel-warning";
inline constexpr std::string_view panel_title_class = "panel-title";
inline constexpr std::string_view claims_heading_word = "專利範圍";
inline constexpr std::string_view panel_body_class = "panel-body";

// Markers and labels of the page text.
inline constexpr std::string_view full_text_start = "詳細說明\nmore\n";
inline constexpr std::string_view full_text_end = "\n\n\n\n\n縮圖尺寸";
inline constexpr std::string_view title_label = "GPSS\n \n";
inline constexpr std::string_view applicant_word = "申請人";
inline constexpr std::string_view applicant_label = "申請人\n";
inline constexpr std::string_view application_day_label = "申請日\n";
inline constexpr std::string_view publication_day_word = "公開日";
inline constexpr std::string_view publication_day_label = "公開日\n";
inline constexpr std::string_view announcement_day_word = "公告日";
inline constexpr std::string_view announcement_day_label = "公告日\n";

// Date marks.
inline constexpr std::string_view year_mark = "年";
inline constexpr std::string_view month_mark = "月";
inline constexpr std::string_view day_mark = "日";

// Drawing addresses.
inline constexpr std::string_view drawing_folder_word = "gpssbkmusr";
inline constexpr std::string_view query_mark = "?";

}  // namespace morlain::texts
