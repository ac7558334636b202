#pragma once
// Publication-number lists written as real .xlsx files by libxlsxwriter.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace support {

// One row: the number cell and the relevance cell; nullopt leaves the cell out.
struct ListRow {
    std::optional<std::string> number;
    std::optional<std::string> relevance;
};

// Writes the rows from row 1 of the first worksheet; throws std::runtime_error on failure.
void write_list(const std::filesystem::path& path, const std::vector<ListRow>& rows);

}  // namespace support
