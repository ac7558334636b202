#pragma once
// UTF-8 text: well-formedness, repair, cuts by code point and Unicode trimming.
// A broken sequence counts as Unicode recommends and Python decodes it: each maximal
// ill-formed subpart (the longest start of a valid sequence, or else one byte) is one piece.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morlain::utf8 {

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
inline constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_well_formed(std::string_view bytes);
// The bytes as UTF-8, each maximal ill-formed subpart replaced by one U+FFFD.
std::string with_replacements(std::string_view bytes);

// The code point `character` encodes; none unless it is exactly one well-formed code point.
std::optional<char32_t> value_of(std::string_view character);

// `text` cut into code points; each maximal ill-formed subpart is a piece of its own.
std::vector<std::string_view> code_points(std::string_view text);
// The first `count` code points of `text`, all of it when it has fewer.
std::string_view first_code_points(std::string_view text, std::size_t count);
// The last `count` code points of `text`, all of it when it has fewer.
std::string_view last_code_points(std::string_view text, std::size_t count);
// `text` without the Unicode white space at both ends (the set Python's str.strip removes).
std::string_view trim_unicode_space(std::string_view text);

}  // namespace morlain::utf8
