/*
 * Holds the user-facing messages as compile-time constants in Traditional Chinese, with %1 and %2
 * marking where values such as a limit or a reason belong.
 */
#pragma once
// The package's own texts: why a zip or one of its entries cannot be used.

#include <string_view>

namespace tessivar::package::texts {

inline constexpr std::string_view separator = "：";
// The trailing space lets a name follow directly.
inline constexpr std::string_view entry = "組件 ";

inline constexpr std::string_view file_missing = "檔案不存在";
inline constexpr std::string_view not_a_file = "不是一般檔案";
inline constexpr std::string_view cannot_open = "無法開啟檔案";
inline constexpr std::string_view file_too_large = "檔案大於上限 %1 位元組";
inline constexpr std::string_view encrypted = "檔案已加密，或是舊版的 Office 格式（OLE 複合文件），不是 ZIP 檔案";
inline constexpr std::string_view not_zip = "不是 ZIP 檔案";
inline constexpr std::string_view broken_zip = "ZIP 檔案已損毀（%1）";
inline constexpr std::string_view too_many_entries = "ZIP 項目超過 %1 個";
inline constexpr std::string_view total_too_large = "解壓後的總大小大於上限 %1 位元組";

// From here on the texts lack a subject: "不存在" (does not exist) makes sense only after the name of
// an entry.
inline constexpr std::string_view duplicate_entry = "在 ZIP 中重複出現";
inline constexpr std::string_view part_missing = "不存在";
inline constexpr std::string_view part_encrypted = "已加密";
inline constexpr std::string_view part_unreadable = "無法讀取（%1）";
inline constexpr std::string_view part_too_large = "解壓後大於上限 %1 位元組";
// Takes two values in this order: the position, then the reason.
inline constexpr std::string_view malformed_xml = "XML 格式錯誤（位置 %1：%2）";
inline constexpr std::string_view source_file_gone = "來源檔案 %1 已不存在";

}  // namespace tessivar::package::texts
