#include <toolkit/excel/text_width.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tessivar::excel {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// The wide and full-width blocks of Unicode's East Asian Width property, merged where they touch.
constexpr std::array<CodePointRange, 12> wide_ranges{{
    {0x1100, 0x115F},    // hangul leading jamo
    {0x2E80, 0x303E},    // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},    // kana, bopomofo, hangul compatibility jamo, kanbun, CJK compatibility
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFF60},    // full-width forms
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x20000, 0x3FFFD},  // CJK extensions B and later
}};

bool is_wide(char32_t code_point)
{
    return std::ranges::any_of(wide_ranges, [&](const CodePointRange& range) {
        return code_point >= range.first && code_point <= range.last;
    });
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

}  // namespace

std::size_t text_width(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequence_length(lead);
        if (length == 0 || at + length > text.size()) {
            ++width;
            ++at;
            continue;
        }
        char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next)
            code_point = (code_point << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
        width += is_wide(code_point) ? 2 : 1;
        at += length;
    }
    return width;
}

}  // namespace tessivar::excel
