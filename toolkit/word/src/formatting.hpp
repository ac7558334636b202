#pragma once
// Character and paragraph properties written into `w:rPr` and `w:pPr`.

#include <toolkit/word/format.hpp>
#include <toolkit/word/length.hpp>

#include <pugixml.hpp>

#include <string_view>

namespace tessivar::docx::detail {

// `w:rFonts` `w:ascii` and `w:hAnsi` of the run; a theme font for them would win, so it goes.
void set_latin_font(pugi::xml_node run, std::string_view name);
// `w:rFonts` `w:eastAsia` of the run, likewise without its theme font.
void set_east_asian_font(pugi::xml_node run, std::string_view name);
// `w:sz` and `w:szCs` of the run, in half-points.
void set_font_size(pugi::xml_node run, Length size);
// `w:jc` of the paragraph.
void set_paragraph_alignment(pugi::xml_node paragraph, Alignment alignment);
// `w:spacing` `w:line` (twips) with `w:lineRule` "exact"; other spacing is kept.
void set_exact_line_spacing(pugi::xml_node paragraph, Length line);

}  // namespace tessivar::docx::detail
