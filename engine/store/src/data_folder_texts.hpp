#pragma once
// The fixed texts of the patent data folder, byte for byte.

#include <string_view>

namespace morlain::data_folder_texts {

// The eight text files of a patent, in the order they are written.
inline constexpr std::u8string_view title_file = u8"標題.txt";
inline constexpr std::u8string_view application_day_file = u8"申請日.txt";
inline constexpr std::u8string_view publication_day_file = u8"公開日.txt";
inline constexpr std::u8string_view abstract_file = u8"摘要.txt";
inline constexpr std::u8string_view applicant_file = u8"申請人.txt";
inline constexpr std::u8string_view full_text_file = u8"說明書全文.txt";
inline constexpr std::u8string_view drawing_path_file = u8"代表圖路徑.txt";
inline constexpr std::u8string_view claim_file = u8"請求項.txt";
inline constexpr std::string_view windows_line_end = "\r\n";
// Written after the eight, so that only a set written to its end has it; it holds the name of
// the PDF saved with the set.
inline constexpr std::u8string_view complete_set_file = u8"下載完成.txt";

// Diagnostic line of a patent built from its data folder.
inline constexpr std::string_view reused_folder = "沿用已下載資料: ";

// Error texts.
inline constexpr std::string_view unsafe_name_start = "不安全的檔名「";
inline constexpr std::string_view unsafe_name_end = "」：";
inline constexpr std::string_view unsafe_empty = "不可為空";
inline constexpr std::string_view unsafe_dots = "不可為 . 或 ..";
inline constexpr std::string_view unsafe_separator = "不可含路徑分隔符號 / 或 \\";
inline constexpr std::string_view unsafe_drive = "不可為磁碟機名稱";
inline constexpr std::string_view unsafe_device = "不可為裝置名稱（CON、PRN、AUX、NUL、CONIN$、CONOUT$、COM0–9、LPT0–9、COM¹–³、LPT¹–³）";
inline constexpr std::string_view unsafe_character = "不可含檔名不能用的字元（控制字元或 < > : \" | ? *）";
inline constexpr std::string_view unsafe_ending = "不可以空格或句點結尾";
inline constexpr std::string_view unsafe_format_character = "不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）";
inline constexpr std::string_view unsafe_encoding = "不可含無效的 UTF-8 位元組";
inline constexpr std::string_view cannot_create = "無法建立檔案 ";
inline constexpr std::string_view cannot_write = "無法寫入檔案 ";
inline constexpr std::string_view cannot_place = "無法將暫存檔放到 ";
inline constexpr std::string_view cannot_remove = "無法刪除檔案 ";
inline constexpr std::string_view reason_separator = "：";

// The temporary file a download goes to, beside its target: the target's name and this ending.
inline constexpr std::u8string_view staged_ending = u8".part";

}  // namespace morlain::data_folder_texts
