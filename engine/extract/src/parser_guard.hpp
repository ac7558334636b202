#pragma once
// A page made safe for the HTML parser's known aborts: gumbo 0.10.1 fails an assertion and ends
// the whole process on a few short, well-formed-looking tag sequences, all of them foreign
// content (SVG or MathML) inside a table. Each rewrite below changes only what such content
// means, so ordinary pages read as before.

#include <string>
#include <string_view>

namespace morlain::html::detail {

// `html` with every "<![CDATA[" opener after its first table start tag made "<!X[CDATA[".
// The parser aborts on a CDATA section in SVG or MathML inside a table (41 bytes are enough).
// Outside SVG and MathML both forms are the same bogus comment, which no reader of a page sees;
// inside them, after a table, the section's text is left out instead of the program ending. A
// page without a table keeps its CDATA sections as they are.
std::string without_cdata_sections(std::string_view html);

// `html` with every select start and end tag that comes after both a table start tag and an svg
// or math start tag renamed to "x-select". The parser aborts when a select inside SVG or MathML is
// followed by an HTML select and a table tag ("<table><svg><select><desc><select><table>"). A
// renamed select is an element of no meaning that keeps its contents, so the page's text is the
// same; selects before the first table or before the first svg and math keep their name.
std::string without_foreign_selects(std::string_view html);

// Both rewrites, in one call: what the parser is given.
std::string parser_safe(std::string_view html);

}  // namespace morlain::html::detail
