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
    // The number cell holds the formula `number` ("=A9") whose result was never computed.
    bool formula_without_value = false;
};

// Writes the rows from row 1 of the first worksheet; throws std::runtime_error on failure.
void write_list(const std::filesystem::path& path, const std::vector<ListRow>& rows);

// Rewrites every "&amp;#" of the list's shared strings as "&#", so that a cell written as
// "TWI1&#0;23456B" holds the character reference "&#0;"; throws std::runtime_error on failure.
void make_character_references(const std::filesystem::path& path);

}  // namespace support
