/*
 * Holds the message texts shown to users and the helpers that assemble them into errors. Most
 * texts are fragments: the caller appends a file, name or number, so their closing spaces and
 * colons are part of the format.
 */
#pragma once
// The user-facing texts of the word-document toolkit, in one place.

#include <toolkit/word/error.hpp>
#include <toolkit/package/package_error.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessivar::docx::detail {

inline constexpr std::string_view text_open_failed = "無法開啟範本 ";
inline constexpr std::string_view text_write_failed = "無法寫入報告 ";
inline constexpr std::string_view text_not_wordml = "不是 Word 文件的內容";
inline constexpr std::string_view text_picture_unreadable = "無法讀取圖片 ";
inline constexpr std::string_view text_picture_format = "不支援的圖片格式（只接受 PNG、JPEG、GIF、BMP）：";
inline constexpr std::string_view text_picture_size = "圖片尺寸必須大於 0：";
// The two halves enclose the style name, opening and closing the quotation mark between them;
// change them together.
inline constexpr std::string_view text_style_missing_before = "文件沒有名為「";
inline constexpr std::string_view text_style_missing_after = "」的表格樣式";
inline constexpr std::string_view text_merge_failed = "無法合併儲存格：要合併的儲存格必須在同一列的右邊";
inline constexpr std::string_view text_names_taken = "同名的報告太多";
// The texts ending in a colon expect the offending value straight after it.
inline constexpr std::string_view text_no_row = "表格沒有這一列：";
inline constexpr std::string_view text_no_column = "表格的這一列沒有這一欄：";
inline constexpr std::string_view text_no_grid_column = "表格沒有這一欄：";


// Joins the pieces in order without separators. The views are only read during the call, so
// temporaries such as a std::to_string result may be passed directly.
inline std::string concat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

// "無法開啟範本 <file>：<reason>", with the file and the reason kept apart.
inline DocxError open_failed(const std::filesystem::path& file, std::string_view reason)
{
    // The reason is copied into the detail, so the error does not depend on the caller's buffer.
    return DocxError(package::failure_text(text_open_failed, file, reason),
                     {.path = file, .detail = std::string(reason)});
}

// "無法寫入報告 <file>：<reason>", with the file and the reason kept apart.
inline DocxError write_failed(const std::filesystem::path& file, std::string_view reason)
{
    return DocxError(package::failure_text(text_write_failed, file, reason),
                     {.path = file, .detail = std::string(reason)});
}

}  // namespace tessivar::docx::detail
