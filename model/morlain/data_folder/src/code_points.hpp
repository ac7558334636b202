#pragma once
// UTF-8 text taken apart by code point, so that no cut falls inside a sequence.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morlain::code_points {

// `text` cut into code points; the longest start of a broken sequence is a piece of its own.
std::vector<std::string_view> split(std::string_view text);
// The first `count` code points of `text`, all of it when it has fewer.
std::string_view first(std::string_view text, std::size_t count);
// The last `count` code points of `text`, all of it when it has fewer.
std::string_view last(std::string_view text, std::size_t count);
// The bytes as UTF-8, every piece of a broken sequence replaced by U+FFFD.
std::string repaired(std::string_view bytes);

}  // namespace morlain::code_points
