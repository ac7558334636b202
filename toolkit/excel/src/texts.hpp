/*
 * Holds fixed message texts and patterns as compile-time string views, so using one allocates
 * nothing. Placeholders %1 to %3 mark where values go, numbered in the order fill_pattern expects
 * them. A changed pattern must keep its numbers matched to the values passed with it.
 */
#pragma once
// The reader's own texts: error reasons and the boolean cell texts.

#include <string_view>

namespace tessivar::excel::texts {

// The trailing space is part of the text and sets off whatever is appended.
inline constexpr std::string_view cannot_read = "無法讀取試算表 ";
inline constexpr std::string_view reason_separator = "：";

inline constexpr std::string_view file_missing = "檔案不存在";
inline constexpr std::string_view not_a_file = "不是一般檔案";
inline constexpr std::string_view cannot_open = "無法開啟檔案";
inline constexpr std::string_view file_too_large = "檔案大於上限 %1 位元組";
// One text covers both cases because an encrypted workbook and an old .xls are both OLE compound
// files.
inline constexpr std::string_view encrypted = "檔案已加密，或是舊版 .xls 格式（OLE 複合文件），不是 .xlsx";
inline constexpr std::string_view not_zip = "不是 ZIP 檔案";
inline constexpr std::string_view broken_zip = "ZIP 檔案已損毀（%1）";
inline constexpr std::string_view too_many_entries = "ZIP 項目超過 %1 個";
inline constexpr std::string_view no_workbook = "ZIP 檔案中沒有活頁簿，不是試算表";
inline constexpr std::string_view no_sheets = "活頁簿中沒有工作表";
// In the patterns that name a part, %1 is the part and later numbers carry the details.
inline constexpr std::string_view part_missing = "找不到組件 %1";
inline constexpr std::string_view part_encrypted = "組件 %1 已加密";
inline constexpr std::string_view part_unreadable = "無法讀取組件 %1（%2）";
inline constexpr std::string_view part_too_large = "組件 %1 解壓後大於上限 %2 位元組";
// %2 is the position in the part and %3 the description of the error.
inline constexpr std::string_view malformed_xml = "組件 %1 的 XML 格式錯誤（位置 %2：%3）";
inline constexpr std::string_view unknown_relationship = "組件 %1 的關聯 %2 不存在";
inline constexpr std::string_view bad_row = "組件 %1 的列號 %2 無效";
inline constexpr std::string_view bad_cell_reference = "組件 %1 的儲存格位置 %2 無效";
inline constexpr std::string_view bad_shared_string = "組件 %1 的儲存格 %2 引用了不存在的共用字串 %3";
inline constexpr std::string_view too_many_cells = "試算表的儲存格超過上限 %1 個";

// Upper case, as spreadsheet programs display booleans.
inline constexpr std::string_view boolean_true = "TRUE";
inline constexpr std::string_view boolean_false = "FALSE";

}  // namespace tessivar::excel::texts
