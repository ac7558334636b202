#pragma once
// Caps that keep a hostile or broken workbook from exhausting memory; those on the
// zip itself are the package layer's.

#include <cstddef>
#include <cstdint>

namespace tessivar::excel {

inline constexpr std::uint64_t max_cells = 1u << 22;  // over the whole workbook, blanks that pad the columns included

// The texts of all cells together, in UTF-8 bytes, each shared string counted for every cell
// that shows it; a list of thousands of patents holds well under a megabyte.
inline constexpr std::uint64_t max_text_bytes = std::uint64_t{64} << 20;
// One cell's text, in characters: as much as a spreadsheet program lets a cell hold.
inline constexpr std::size_t max_cell_characters = 32'767;

// The largest sheet a spreadsheet program makes: XFD1048576.
inline constexpr std::size_t max_rows = 1'048'576;
inline constexpr std::size_t max_columns = 16'384;

}  // namespace tessivar::excel
