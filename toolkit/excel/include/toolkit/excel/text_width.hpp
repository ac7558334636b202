#pragma once
// How wide a text shows in a spreadsheet's cell, counted in the characters column widths are set in.

#include <cstddef>
#include <string_view>

namespace tessivar::excel {

// The width of the UTF-8 `text`: 2 for each East Asian wide or full-width character (CJK
// ideographs, kana, hangul, full-width forms and punctuation such as "；" and the ideographic
// space), 1 for every other character; a byte that starts no sequence, or one cut off by the end
// of the text, counts as 1.
std::size_t text_width(std::string_view text);

}  // namespace tessivar::excel
