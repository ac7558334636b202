#pragma once
// The two long text fields of a GPSS patent page, taken from its HTML structure.
// Each function reads the parsed page it is given, keeps no state and reports
// nothing: missing or malformed content gives "".

#include <string>
#include <string_view>

#include "engine/extract/html/document.hpp"

namespace morlain {

// True when `text` is not empty and every character is an ASCII letter, an ASCII
// digit or one of  _-.!?@#:;,/'"()<>&~ (space included).
bool is_english_only(std::string_view text);

// The abstract: the text of the first div of class "divsum_AB", line by line,
// without a wholly English last line when other lines are not English, and
// without the "abstract not available" marker lines.
std::string abstract_of(const html::Document& page);

// The claims: the trimmed, non-empty text nodes of the body of the first
// "panel panel-warning" div whose title contains "專利範圍", one per line.
std::string claims_of(const html::Document& page);

}  // namespace morlain
