#pragma once
// A page made safe for the HTML parser's one known abort.

#include <string>
#include <string_view>

namespace morlain::html::detail {

// `html` with every "<![CDATA[" opener after its first table start tag made "<!X[CDATA[".
// gumbo 0.10.1 fails an assertion and ends the whole process on a CDATA section in SVG or MathML
// inside a table (41 bytes are enough). Outside SVG and MathML both forms are the same bogus
// comment, which no reader of a page sees; inside them, after a table, the section's text is left
// out instead of the program ending. A page without a table keeps its CDATA sections as they are.
std::string without_cdata_sections(std::string_view html);

}  // namespace morlain::html::detail
