#pragma once
// The text-file stage of a patent: its record and full description as eight text files in its folder.

#include <morlain/patent_record.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace morlain {

// Writes "標題.txt", "申請日.txt", "公開日.txt", "摘要.txt", "申請人.txt", "說明書全文.txt",
// "代表圖路徑.txt" and "請求項.txt", in this order, into the patent's folder: each the record's
// value, or `full_text` for "說明書全文.txt", in UTF-8 without byte-order mark, every "\n"
// written as "\r\n", no line end added, replacing an earlier file; no img_path gives an empty
// "代表圖路徑.txt". Throws FileError at the first file that cannot be written (the files before
// it stay written) and UnsafeNameError when `PAPN` cannot name a folder.
void write_text_files(const std::filesystem::path& install_root, const std::string& PAPN, const PatentRecord& record,
                      std::string_view full_text);

}  // namespace morlain
