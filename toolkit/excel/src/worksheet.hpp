#pragma once
// The cell texts of one worksheet part, as rows of equal length.

#include "limits.hpp"

#include <toolkit/excel/workbook_rows.hpp>

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::excel {

// What the rest of the workbook may still take: the cells of its grids and the bytes of its texts.
struct ReadBudget {
    std::uint64_t cells = max_cells;
    std::uint64_t text_bytes = max_text_bytes;
};

// Rows 1 to the sheet's last row with a value, each holding columns A up to the last with a value (at
// least A and B), "" where no cell is, and the cells whose formula has no value, of `document`, parsed
// with its references kept (package::References::kept). Each cell's text is charged to `budget` before
// it is copied, the grid as it grows and each formula without a value as one cell, so a sheet that
// would exceed it fails early. Throws PackageError naming the part `name` for a bad reference or a
// cell's text longer than max_cell_characters, and one for an exhausted budget.
WorksheetContents read_worksheet(const pugi::xml_document& document, std::string_view name,
                                 const std::vector<std::string>& shared_strings, ReadBudget& budget);

}  // namespace tessivar::excel
