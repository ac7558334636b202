/*
 * Decodes UTF-8 one code point at a time, to trim Unicode white space and to cut text into code
 * points. Both public functions walk the text through the same decoder, which always moves at
 * least one byte on, so malformed input cannot stall them. The results are views into the caller's
 * text and live no longer than it does.
 */
#include "utf8_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace morlain::utf8 {
namespace {

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// Lies above U+10FFFF and outside every white space range, so trimming keeps malformed bytes as if
// they were visible characters.
constexpr char32_t invalid = 0xFFFFFFFF;

// Decodes the sequence at the start of `text` (not empty); an invalid or
// overlong sequence gives `invalid` with length 1.
CodePoint decode_first(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {invalid, 1};
    }
    // Must come before the loop, which reads up to `length` bytes without checking bounds.
    if (text.size() < length)
        return {invalid, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {invalid, 1};
        // Each continuation byte adds six bits: E3 80 80 starts as 0x3, becomes 0xC0, then 0x3000.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The minimum catches overlong forms: C0 A0 decodes to 0x20, below 0x80, so it does not pass
    // for a space.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {invalid, 1};
    return {value, length};
}

struct Range {
    char32_t first;
    char32_t last;
};

// The characters for which Python's str.isspace() is true.
constexpr std::array<Range, 10> unicode_space{{
    {0x0009, 0x000D},
    {0x001C, 0x0020},
    {0x0085, 0x0085},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

bool is_unicode_space(char32_t c)
{
    return std::any_of(unicode_space.begin(), unicode_space.end(),
                       [c](const Range& range) { return c >= range.first && c <= range.last; });
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text)
{
    // Starting values that cross, so empty or all-space text leaves begin >= end and gives an
    // empty view. For " a " they end as 1 and 2.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = decode_first(text.substr(at));
        if (!is_unicode_space(point.value)) {
            begin = std::min(begin, at);
            end = at + point.length;
        }
        at += point.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

std::vector<std::string_view> code_points(std::string_view text)
{
    std::vector<std::string_view> points;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decode_first(text.substr(at)).length;
        points.push_back(text.substr(at, length));
        at += length;
    }
    return points;
}

}  // namespace morlain::utf8
