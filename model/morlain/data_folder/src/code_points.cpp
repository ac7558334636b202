/*
 * Cuts UTF-8 text at code point borders without failing on broken bytes. Every function steps
 * through the text by the length sequence_at gives, which is at least 1, so each loop ends. The
 * views returned point into the caller's text and hold only as long as it does; repaired alone
 * builds a new string.
 */
#include "code_points.hpp"

#include <utility>

namespace morlain::code_points {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the sequence that starts at `at`, and whether it is whole and valid (RFC 3629).
std::pair<std::size_t, bool> sequence_at(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {1, true};
    std::size_t length = 0;
    // Only the second byte's range depends on the lead: E0 and F0 raise its lower end to keep out
    // overlong forms, ED lowers its upper end to keep out surrogates, and F4 does so to stay
    // within U+10FFFF.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (in_range(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (in_range(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            second_low = 0xA0;
        if (lead == 0xED)
            second_high = 0x9F;
    } else if (in_range(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            second_low = 0x90;
        if (lead == 0xF4)
            second_high = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or F5 and above cannot start a sequence, so it is a
        // broken piece of one byte.
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size())
            return {i, false};
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool fits = i == 1 ? in_range(byte, second_low, second_high) : in_range(byte, 0x80, 0xBF);
        // The byte that does not fit is left to start the next piece: E4 B8 41 gives a broken
        // piece of two bytes, then "A".
        if (!fits)
            return {i, false};
    }
    return {length, true};
}

}  // namespace

std::vector<std::string_view> split(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_at(text, at).first;
        pieces.push_back(text.substr(at, length));
        at += length;
    }
    return pieces;
}

std::string_view first(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken)
        end += sequence_at(text, end).first;
    return text.substr(0, end);
}

std::string_view last(std::string_view text, std::size_t count)
{
    // Without this, a count of 0 would index one past the last piece below.
    if (count == 0)
        return {};
    const std::vector<std::string_view> pieces = split(text);
    if (pieces.size() <= count)
        return text;
    // The piece is a view into text, so the pointer difference is its byte offset: for pieces of
    // 1, 2 and 3 bytes and a count of 2, the cut is at byte 1.
    const std::string_view start = pieces[pieces.size() - count];
    return text.substr(static_cast<std::size_t>(start.data() - text.data()));
}

std::string repaired(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto [length, valid] = sequence_at(bytes, at);
        text += valid ? bytes.substr(at, length) : replacement_character;
        at += length;
    }
    return text;
}

}  // namespace morlain::code_points
