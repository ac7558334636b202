#include <engine/core/utf8.hpp>

#include <algorithm>
#include <array>

namespace morlain::utf8 {

namespace {

// The sequence at the start of some text: its length and, when it is whole and valid, its code point.
struct Sequence {
    std::size_t length;
    bool valid;
    char32_t value;
};

bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The sequence at `at` (RFC 3629); a broken one is as long as its maximal ill-formed subpart.
Sequence sequence_at(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {1, true, lead};
    std::size_t length = 0;
    char32_t value = 0;
    // The second byte's range is narrower after some leads: it shuts out overlong forms,
    // surrogates and code points past U+10FFFF.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (in_range(lead, 0xC2, 0xDF)) {
        length = 2, value = lead & 0x1F;
    } else if (in_range(lead, 0xE0, 0xEF)) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0)
            second_low = 0xA0;
        if (lead == 0xED)
            second_high = 0x9F;
    } else if (in_range(lead, 0xF0, 0xF4)) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0)
            second_low = 0x90;
        if (lead == 0xF4)
            second_high = 0x8F;
    } else {
        return {1, false, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size())
            return {i, false, 0};
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool fits = i == 1 ? in_range(byte, second_low, second_high) : in_range(byte, 0x80, 0xBF);
        if (!fits)
            return {i, false, 0};
        value = (value << 6) | (byte & 0x3F);
    }
    return {length, true, value};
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

bool is_unicode_space(const Sequence& sequence)
{
    return sequence.valid && std::any_of(unicode_space.begin(), unicode_space.end(), [&](const Range& range) {
               return sequence.value >= range.first && sequence.value <= range.last;
           });
}

}  // namespace

bool is_well_formed(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, at);
        if (!sequence.valid)
            return false;
        at += sequence.length;
    }
    return true;
}

std::string with_replacements(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, at);
        text += sequence.valid ? bytes.substr(at, sequence.length) : replacement_character;
        at += sequence.length;
    }
    return text;
}

std::optional<char32_t> value_of(std::string_view character)
{
    if (character.empty())
        return std::nullopt;
    const Sequence sequence = sequence_at(character, 0);
    if (!sequence.valid || sequence.length != character.size())
        return std::nullopt;
    return sequence.value;
}

std::vector<std::string_view> code_points(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_at(text, at).length;
        pieces.push_back(text.substr(at, length));
        at += length;
    }
    return pieces;
}

std::string_view first_code_points(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken)
        end += sequence_at(text, end).length;
    return text.substr(0, end);
}

std::string_view last_code_points(std::string_view text, std::size_t count)
{
    if (count == 0)
        return {};
    const std::vector<std::string_view> pieces = code_points(text);
    if (pieces.size() <= count)
        return text;
    const std::string_view start = pieces[pieces.size() - count];
    return text.substr(static_cast<std::size_t>(start.data() - text.data()));
}

std::string_view trim_unicode_space(std::string_view text)
{
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = sequence_at(text, at);
        if (!is_unicode_space(sequence)) {
            begin = std::min(begin, at);
            end = at + sequence.length;
        }
        at += sequence.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

}  // namespace morlain::utf8
