#pragma once
// The cell texts of one worksheet part, as columns of equal length.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::excel {

using Column = std::vector<std::string>;
using Sheet = std::vector<Column>;

// Columns A up to the last with a value (at least A and B), each from row 1 to the sheet's last row with
// a value, "" where no cell is. `cell_budget` is what the workbook may still spend on the grid; the sheet's
// grid is taken from it. Throws PackageError naming the part `name` for a bad reference or an exhausted budget.
Sheet read_worksheet(const pugi::xml_document& document, std::string_view name,
                     const std::vector<std::string>& shared_strings, std::uint64_t& cell_budget);

}  // namespace tessivar::excel
