/*
 * Turns UTF-16 or UTF-32 bytes into UTF-8 in one forward pass, consuming the view from its front
 * and putting U+FFFD where a unit cannot stand for a character.
 */
#include "wide_units.hpp"

#include <toolkit/platform/code_point_utf8.hpp>

#include "engine/core/utf8.hpp"

namespace morlain::http::detail {

namespace {

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The unit of `size` bytes at the start of `bytes`, which holds at least that many.
char32_t unit_at(std::string_view bytes, std::size_t size, ByteOrder order)
{
    char32_t unit = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The most significant byte goes in first, so little endian reads from the end: 3D D8
        // gives 0xD83D.
        const std::size_t place = order == ByteOrder::big_endian ? i : size - 1 - i;
        unit = (unit << 8) | static_cast<unsigned char>(bytes[place]);
    }
    return unit;
}

}  // namespace

std::string utf8_of_wide_units(std::string_view bytes, std::size_t unit_size, ByteOrder order)
{
    std::string text;
    // A UTF-16 unit needs at most three UTF-8 bytes, a pair four for its two units; the extra 3
    // hold the U+FFFD of a cut-off tail.
    text.reserve(bytes.size() * 3 / unit_size + 3);
    while (!bytes.empty()) {
        if (bytes.size() < unit_size) {
            text += utf8::replacement_character;
            break;
        }
        const char32_t unit = unit_at(bytes, unit_size, order);
        bytes.remove_prefix(unit_size);
        if (unit_size == 2 && is_high_surrogate(unit) && bytes.size() >= 2) {
            // The low unit is removed only once it matches, so after an unpaired high surrogate
            // the next unit is still decoded by itself.
            if (const char32_t low = unit_at(bytes, 2, order); is_low_surrogate(low)) {
                bytes.remove_prefix(2);
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                tessivar::append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // UTF-32 surrogates all end here, even two that would pair in UTF-16.
        if (is_high_surrogate(unit) || is_low_surrogate(unit) || unit > 0x10FFFF)
            text += utf8::replacement_character;
        else
            tessivar::append_utf8(text, unit);
    }
    return text;
}

}  // namespace morlain::http::detail
