#pragma once
// The fixed texts of the drawing and the specification PDF stages, byte for byte.

#include <cstddef>
#include <string_view>

namespace morlain::download_texts {

// Diagnostic lines of the drawing stage.
inline constexpr std::string_view drawing_failed = "下載失敗 ";
inline constexpr std::string_view drawing_failed_separator = ": ";
inline constexpr std::string_view drawing_saved = "已下載: ";

// The folder of GPSS's drawings and PDFs, as it stands in their addresses.
inline constexpr std::string_view token_folder = "/gpssbkmusr/";
inline constexpr std::string_view pdf_folder_path = "/gpss2/gpssbkmusr/";
inline constexpr std::size_t token_length = 5;

// The anchors that open GPSS's 說明書 viewer, and the call in their onclick.
inline constexpr std::string_view viewer_anchor_href = "javascript:void(0)";
inline constexpr std::string_view viewer_anchor_words[] = {"公開說明書", "公告說明書", "全部圖式"};
inline constexpr std::string_view viewer_call = "harder(this,'";

// What the viewer's answers hold.
inline constexpr std::string_view token_end_marker = "/pdf/";
inline constexpr std::string_view redirect_start = "URL='";
inline constexpr std::string_view redirect_end = "'>";

// Diagnostic lines of the specification PDF stage.
inline constexpr std::string_view address_found = "公開說明書網址: ";
inline constexpr std::string_view us_address_error = "US的PDF網址錯誤: ";
inline constexpr std::string_view jp_address_error = "JP的PDF網址錯誤: ";
inline constexpr std::string_view pdf_saved = "成功下載 PDF: ";
inline constexpr std::string_view pdf_failed = "下載 PDF 失敗: ";
inline constexpr std::string_view no_address = "不存在公開說明書PDF下載連結：manual_url = None";

// Error texts.
inline constexpr std::string_view no_token_folder = "網址中沒有「/gpssbkmusr/」";
inline constexpr std::string_view no_character_start = "公開號「";
inline constexpr std::string_view no_character_middle = "」沒有位置 ";
inline constexpr std::string_view no_character_end = " 的字元";

}  // namespace morlain::download_texts
