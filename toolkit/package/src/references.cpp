#include "references.hpp"

#include <toolkit/platform/code_point_utf8.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace tessivar::package::detail {
namespace {

constexpr char32_t largest_code_point = 0x10FFFF;

constexpr std::array<std::pair<std::string_view, char>, 5> entities{{
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'},
}};

// The code point of a character reference's `body` ("#65", "#x41"), when it is one.
std::optional<char32_t> character_of(std::string_view body)
{
    if (!body.starts_with('#'))
        return std::nullopt;
    const bool hexadecimal = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hexadecimal ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hexadecimal ? 16 : 10);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || code > largest_code_point)
        return std::nullopt;
    return static_cast<char32_t>(code);
}

// What the reference of `body` ("amp", "#65", "#x41") stands for, when it is one.
std::optional<std::string> text_of_reference(std::string_view body)
{
    std::string text;
    if (const std::optional<char32_t> code = character_of(body)) {
        append_utf8(text, *code);
        return text;
    }
    const auto entity =
        std::find_if(entities.begin(), entities.end(), [&](const auto& known) { return known.first == body; });
    if (entity == entities.end())
        return std::nullopt;
    return std::string(1, entity->second);
}

bool is_name_character(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#';
}

// The end of the reference body that starts at `start`: the ";" that closes it, or npos when
// another character comes first. It never reads past the next "&", so the text is read once.
std::size_t body_end(std::string_view text, std::size_t start)
{
    std::size_t at = start;
    while (at < text.size() && is_name_character(text[at]))
        ++at;
    return at < text.size() && text[at] == ';' ? at : std::string_view::npos;
}

}  // namespace

std::string resolve_references(std::string_view text)
{
    std::string resolved;
    resolved.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t ampersand; (ampersand = text.find('&', at)) != std::string_view::npos;) {
        resolved.append(text.substr(at, ampersand - at));
        const std::size_t semicolon = body_end(text, ampersand + 1);
        const std::optional<std::string> referenced =
            semicolon == std::string_view::npos ? std::nullopt
                                                : text_of_reference(text.substr(ampersand + 1, semicolon - ampersand - 1));
        resolved += referenced ? *referenced : "&";
        at = referenced ? semicolon + 1 : ampersand + 1;
    }
    resolved.append(text.substr(at));
    return resolved;
}

}  // namespace tessivar::package::detail
