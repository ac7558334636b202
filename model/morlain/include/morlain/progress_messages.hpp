#pragma once
// The texts the engine puts on the progress queue, and how a reader tells
// them apart. A publication number never holds a space, so a message with one
// of the failure suffixes is a failed patent.

#include <string>
#include <string_view>

namespace morlain::progress {

inline constexpr std::string_view failed_suffix = " 無法下載";
inline constexpr std::string_view partly_failed_suffix = " 有部分內容無法下載";
inline constexpr std::string_view body_read_prefix = "遇到 ChunkedEncodingError 錯誤：";
inline constexpr std::string_view list_unreadable_prefix = "無法讀取專利清單：";
inline constexpr std::string_view template_unreadable_prefix = "無法開啟報告範本：";
inline constexpr std::string_view job_refused_prefix = "無法開始檢索：";
// Separates a path from the reason in the texts above.
inline constexpr std::string_view reason_separator = "：";

enum class Kind {
    patent_done,         // a publication number that went through
    patent_failed,       // a number followed by one of the failure suffixes
    failure_detail,      // the body-read error's text that follows a partly failed patent
    list_unreadable,     // the list spreadsheet could not be read; the report is still written
    job_not_started,     // the template or the start data was unusable: no report
    report_not_written,  // any other text: the report could not be finished or written
    completion,          // the marker that ends every job
};

// Which kind of progress message `message` is.
Kind classify(std::string_view message);

}  // namespace morlain::progress
