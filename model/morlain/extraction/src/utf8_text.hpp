#pragma once
// Code-point level helpers on UTF-8 text.

#include <string_view>
#include <vector>

namespace morlain::utf8 {

// `text` without the Unicode white space at both ends (the set Python's str.strip removes).
std::string_view trim_unicode_space(std::string_view text);

// `text` cut into code points; a byte that starts no valid sequence is a piece of its own.
std::vector<std::string_view> code_points(std::string_view text);

}  // namespace morlain::utf8
