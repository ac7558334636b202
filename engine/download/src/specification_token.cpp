/*
 * Cuts short tokens out of drawing addresses and viewer text, and tests whether a token is written
 * as a whole number. Both extractors cut at a fixed marker first and then limit the piece by code
 * points rather than bytes, so a multi-byte character is not split. The functions share no state.
 */
#include "engine/download/specification_token.hpp"

#include "download_texts.hpp"
#include "engine/core/utf8.hpp"

namespace morlain {

namespace {

namespace texts = download_texts;

constexpr std::string_view blanks = " \t\n\v\f\r";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> token_of_drawing_address(std::string_view drawing_url)
{
    const std::size_t start = drawing_url.find(texts::token_folder);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view part = drawing_url.substr(start + texts::token_folder.size());
    // Without a second folder marker, find gives npos and the whole rest is kept.
    part = part.substr(0, part.find(texts::token_folder));
    return std::string(utf8::first_code_points(part, texts::token_length));
}

std::string token_of_viewer_text(std::string_view text)
{
    // Text without the end marker is taken whole; otherwise the token is the tail of what stands
    // before the first marker.
    return std::string(utf8::last_code_points(text.substr(0, text.find(texts::token_end_marker)), texts::token_length));
}

bool is_whole_number(std::string_view token)
{
    const std::size_t first = token.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return false;
    std::string_view number = token.substr(first, token.find_last_not_of(blanks) - first + 1);
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    // Digits at both ends rule out "_1", "1_" and "+-5", and let the loop start at 1, where
    // number[i - 1] exists.
    if (number.empty() || !is_digit(number.front()) || !is_digit(number.back()))
        return false;
    for (std::size_t i = 1; i < number.size(); ++i) {
        // "1_000" passes; "1__0" fails at the second underscore.
        const bool underscore_between_digits = number[i] == '_' && number[i - 1] != '_';
        if (!is_digit(number[i]) && !underscore_between_digits)
            return false;
    }
    return true;
}

}  // namespace morlain
