#pragma once
// Cell margins as `w:tcMar` and `w:tblCellMar` give them: each side in
// twips, or not given there, so that the next level (the table, its style,
// Word's defaults) decides it.

#include <toolkit/word/length.hpp>
#include <toolkit/word/table.hpp>

#include <pugixml.hpp>

#include <optional>

namespace tessivar::docx::detail {

struct PartialMargins {
    std::optional<Length> top;
    std::optional<Length> left;
    std::optional<Length> bottom;
    std::optional<Length> right;

    // Takes from `outer` each side not given here.
    void fill_from(const PartialMargins& outer);
    // The margins, Word's defaults for the sides still not given: 0 above and below, 108 twips
    // (0.19 cm) left and right.
    CellMargins or_word_defaults() const;
};

// The sides `margins` (a `w:tcMar` or `w:tblCellMar`, or an empty node) gives: `w:start` and
// `w:end` stand for left and right, type "nil" is 0, and a width that is not in twips
// (`dxa`, the default) is not a margin.
PartialMargins read_margins(pugi::xml_node margins);

}  // namespace tessivar::docx::detail
