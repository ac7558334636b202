#pragma once
// Cell positions from A1-style references and row numbers.

#include <toolkit/excel/workbook_rows.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessivar::excel {

// "C7" gives row 6, column 2; none for anything else or a position beyond XFD1048576. "$C$7" is not a cell's own reference.
std::optional<CellPosition> parse_cell_reference(std::string_view reference);

// The zero-based row of a row number "1" to "1048576"; none for anything else.
std::optional<std::size_t> parse_row_number(std::string_view number);

}  // namespace tessivar::excel
