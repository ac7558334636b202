#pragma once
// UTF-8 checks and the replacement of bytes that are not UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace morlain::http::detail {

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
inline constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_utf8(std::string_view bytes);

// The bytes with every byte that does not begin a well-formed sequence replaced by U+FFFD.
std::string utf8_with_replacements(std::string_view bytes);

}  // namespace morlain::http::detail
