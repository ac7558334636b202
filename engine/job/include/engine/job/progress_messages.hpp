#pragma once
// The texts the engine puts on the progress queue for the window to show.
// Nothing reads them back: what became of a job is its outcome on "job_result".

#include <string_view>

namespace morlain::progress {

inline constexpr std::string_view failed_suffix = " 無法下載";
inline constexpr std::string_view partly_failed_suffix = " 有部分內容無法下載";
inline constexpr std::string_view body_read_prefix = "遇到 ChunkedEncodingError 錯誤：";
inline constexpr std::string_view job_refused_prefix = "無法開始檢索：";
// Before the report folder the start data names and why no report can be written there.
inline constexpr std::string_view report_folder_refused_prefix = "無法使用報告資料夾：";
// Before a folder of the install root that cannot take the job's files and the system's reason.
inline constexpr std::string_view unwritable_folder_prefix = "無法寫入資料夾：";
// Before the cell text of the list's header row, which the job leaves out.
inline constexpr std::string_view header_skipped_prefix = "略過標題列：";
// Around the spreadsheet's row number of a list row left out for what its number cell holds.
inline constexpr std::string_view skipped_row_prefix = "第 ";
inline constexpr std::string_view formula_without_value_suffix = " 列的公開號是沒有計算結果的公式，已略過";
inline constexpr std::string_view control_character_suffix = " 列的公開號含有控制字元，已略過";
// Around the install root when another job is using it.
inline constexpr std::string_view root_in_use_prefix = "另一個檢索正在使用 ";
inline constexpr std::string_view root_in_use_suffix = "，請稍後再試";
// Around the install root's lock file when it cannot be taken, before the system's reason.
inline constexpr std::string_view root_lock_failed_prefix = "無法使用鎖定檔 ";
inline constexpr std::string_view root_lock_failed_separator = "：";
// Follows a failed patent's messages: why, in the user's words.
inline constexpr std::string_view reason_prefix = "　原因：";
// Follows a patent's own message when its requested PDF was not saved.
inline constexpr std::string_view pdf_missing_prefix = "　說明書 PDF 未下載：";
// Starts every warning line: what a job went without, though it went on.
inline constexpr const char* warning_prefix = "　注意：";
// Warnings that follow a patent's own message when its table went without a part.
inline constexpr std::string_view drawing_not_placed_prefix = "代表圖未能放入報告：";
inline constexpr std::string_view drawing_too_large_warning = "代表圖過大，未放入報告";
inline constexpr std::string_view without_grid_warning = "範本沒有「Table Grid」表格樣式，表格不含格線";
// Around the label of a field its page lacks, in the warning that follows the patent's own message.
inline constexpr std::string_view missing_label_prefix = "網頁缺少「";
inline constexpr std::string_view missing_label_suffix = "」欄位，GPSS 網頁格式可能已改變";
// Around the count of patents a stopped job never began, at the end of its summary.
inline constexpr std::string_view stopped_prefix = "；已停止，其餘 ";
inline constexpr std::string_view stopped_suffix = " 筆未下載";
// The line that ends a job's messages, where the completion marker stands on the queue.
inline constexpr std::string_view completion_line = "完成";
// Before the path of the report a job wrote: said at the end of the job, after completion_line.
inline constexpr std::string_view report_written_prefix = "已寫入檢索報告：";
// Around the count of patents left when the job takes up a request to stop, in its log alone.
inline constexpr std::string_view stop_taken_prefix = "收到停止要求：其餘 ";
inline constexpr std::string_view stop_taken_suffix = " 筆不再下載";
// After warning_prefix, before the file and the system's reason, when an earlier job's PDF stays.
inline constexpr std::string_view old_pdf_kept_prefix = "無法刪除舊的說明書 PDF：";
// After warning_prefix, once for the job, when a file of the user's has the PDF collection's name.
inline constexpr std::string_view collection_is_file_warning =
    "「專利檢索公開說明書」是一個檔案，說明書 PDF 只存於各專利資料夾";

}  // namespace morlain::progress
