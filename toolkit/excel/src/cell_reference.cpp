/*
 * Turns a reference such as "C7" into zero-based positions: the letters are read as a base-26
 * column, and the rest goes to parse_row_number.
 */
#include "cell_reference.hpp"

#include "limits.hpp"

#include <toolkit/platform/ascii.hpp>

#include <charconv>

namespace tessivar::excel {

std::optional<CellPosition> parse_cell_reference(std::string_view reference)
{
    std::size_t letters = 0;
    std::size_t column = 0;
    // Stops after three letters; a fourth is left to the row parser, which refuses it.
    while (letters < reference.size() && letters < 3) {
        const char lower = ascii_lower(reference[letters]);
        if (lower < 'a' || lower > 'z')
            break;
        // A counts as 1, not 0: "AB" gives 1 * 26 + 2 = 28, so column index 27.
        column = column * 26 + static_cast<std::size_t>(lower - 'a' + 1);
        ++letters;
    }
    if (letters == 0 || column > max_columns)
        return std::nullopt;
    const auto row = parse_row_number(reference.substr(letters));
    if (!row)
        return std::nullopt;
    return CellPosition{*row, column - 1};
}

std::optional<std::size_t> parse_row_number(std::string_view number)
{
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), row);
    // Excluding row 0 here keeps `row - 1` from wrapping around.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() || row == 0 || row > max_rows)
        return std::nullopt;
    return row - 1;
}

}  // namespace tessivar::excel
