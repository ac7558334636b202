#include <engine/core/utf8.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// Whether the eight bytes at `at` are all ASCII: one test of their high bits at once.
bool ascii_word_at(std::string_view bytes, std::size_t at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at `at`, 0 when none starts there: sequence_at's ranges
// without building the code point.
std::size_t well_formed_length(std::string_view bytes, std::size_t at)
{
    const std::size_t left = bytes.size() - at;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return left >= 2 && is_continuation(byte(1)) ? 2 : 0;
    if (lead < 0xF0) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return left >= 3 && in_range(byte(1), low, high) && is_continuation(byte(2)) ? 3 : 0;
    }
    if (lead < 0xF5) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && in_range(byte(1), low, high) && is_continuation(byte(2)) && is_continuation(byte(3))
                   ? 4
                   : 0;
    }
    return 0;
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

// Every byte that is no continuation byte starts a piece of its own, and a piece that is a whole
// sequence is exactly that sequence; so the last piece of `text` is a space when the last such
// byte starts a whole space that reaches the end.
std::string_view without_trailing_space(std::string_view text)
{
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && is_continuation(static_cast<unsigned char>(text[start])))
            --start;
        const Sequence last = sequence_at(text, start);
        if (start + last.length != text.size() || !is_unicode_space(last))
            break;
        text.remove_suffix(last.length);
    }
    return text;
}

}  // namespace

// Eight ASCII bytes at a time; a run of other sequences is then read through before the next word.
bool is_well_formed(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at >= 8 && ascii_word_at(bytes, at)) {
            at += 8;
            continue;
        }
        do {
            const std::size_t length = well_formed_length(bytes, at);
            if (length == 0)
                return false;
            at += length;
        } while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= 0x80);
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
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Sequence sequence = sequence_at(text, begin);
        if (!is_unicode_space(sequence))
            break;
        begin += sequence.length;
    }
    return without_trailing_space(text.substr(begin));
}

}  // namespace morlain::utf8
