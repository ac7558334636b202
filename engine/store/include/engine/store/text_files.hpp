#pragma once
// The text-file stage of a patent: its record and full description as eight text files in its
// folder, and a completion marker written after them, so that a later job can tell a complete
// set from one cut short and build the patent from it.

#include <engine/core/patent_record.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace morlain {

// Writes "標題.txt", "申請日.txt", "公開日.txt", "摘要.txt", "申請人.txt", "說明書全文.txt",
// "代表圖路徑.txt" and "請求項.txt", in this order, into the patent's folder: each the record's
// value, or `full_text` for "說明書全文.txt", in UTF-8 without byte-order mark, every "\n"
// written as "\r\n", no line end added, replacing an earlier file; no drawing_path gives an empty
// "代表圖路徑.txt". Then, last, the marker "下載完成.txt", holding the file name of `saved_pdf`
// (the PDF saved with this set; empty for none). An earlier marker is removed before the first
// file is written, so a set cut short never stands beside one.
// Throws a file_failed error when the earlier marker cannot be removed or at the first file that
// cannot be written (the files before it stay written, no marker), and an unsafe_name error when
// `number` cannot name a folder.
void write_text_files(const std::filesystem::path& install_root, const std::string& number,
                      const PatentRecord& record, const std::string& full_text,
                      const std::optional<std::filesystem::path>& saved_pdf);

// A complete set of text files, read back.
struct StoredTexts {
    PatentRecord record;    // an empty "代表圖路徑.txt" gives no drawing_path
    std::string full_text;
    std::string pdf_name;   // the marker's PDF file name; "" when none was saved with the set
};

// The values write_text_files wrote into the patent's folder, exactly: every "\r\n" read back
// as "\n". None when the marker or any of the eight files is not there or cannot be read.
// Throws an unsafe_name error when `number` cannot name a folder.
std::optional<StoredTexts> read_text_files(const std::filesystem::path& install_root, const std::string& number);

}  // namespace morlain
