#include "engine/store/safe_names.hpp"

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "data_folder_texts.hpp"
#include "engine/core/utf8.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

constexpr std::string_view forbidden_characters = "<>:\"|?*";
constexpr std::array<std::string_view, 6> plain_devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> numbered_devices = {"COM", "LPT"};
// Windows takes the superscript digits of Latin-1 for digits of a device name too.
constexpr std::array<std::string_view, 13> device_numbers = {"0", "1", "2", "3", "4", "5", "6",
                                                             "7", "8", "9", "\u00B9", "\u00B2", "\u00B3"};

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20; }

struct Range {
    char32_t first;
    char32_t last;
};

// Unicode's format characters (category Cf, as of Unicode 15): invisible, and the bidirectional
// controls among them make a name display otherwise than it reads.
constexpr std::array<Range, 21> format_characters{{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool is_format_character(char32_t value)
{
    return std::any_of(format_characters.begin(), format_characters.end(),
                       [&](const Range& range) { return value >= range.first && value <= range.last; });
}

bool is_drive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Windows takes the part before the first dot for the device, whatever extension follows.
bool is_device(std::string_view name)
{
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (const std::string_view device : plain_devices)
        if (tessivar::ascii_iequals(stem, device))
            return true;
    for (const std::string_view device : numbered_devices)
        if (tessivar::ascii_starts_with_ignore_case(stem, device) &&
            std::find(device_numbers.begin(), device_numbers.end(), stem.substr(device.size())) != device_numbers.end())
            return true;
    return false;
}

std::optional<std::string_view> unsafe_reason(std::string_view name)
{
    if (name.empty())
        return texts::unsafe_empty;
    if (name == "." || name == "..")
        return texts::unsafe_dots;
    if (name.find_first_of("/\\") != std::string_view::npos)
        return texts::unsafe_separator;
    if (is_drive(name))
        return texts::unsafe_drive;
    if (is_device(name))
        return texts::unsafe_device;
    for (const char c : name)
        if (is_control(c) || forbidden_characters.find(c) != std::string_view::npos)
            return texts::unsafe_character;
    if (name.back() == ' ' || name.back() == '.')
        return texts::unsafe_ending;
    // A name that is not UTF-8 has no file name of its own on every system.
    if (!utf8::is_well_formed(name))
        return texts::unsafe_encoding;
    for (const std::string_view character : utf8::code_points(name))
        if (is_format_character(*utf8::value_of(character)))
            return texts::unsafe_format_character;
    return std::nullopt;
}

// The name as the error shows it: control characters and bytes that are not UTF-8 as \xNN, so a
// NUL cannot cut the text; format characters as \uNNNN or \UNNNNNNNN, so the text reads as it is.
std::string shown(std::string_view name)
{
    std::string text;
    for (const std::string_view character : utf8::code_points(name)) {
        const std::optional<char32_t> value = utf8::value_of(character);
        char escape[11];
        if (value && is_format_character(*value)) {
            std::snprintf(escape, sizeof escape, *value > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(*value));
            text += escape;
        } else if (value && !is_control(character.front())) {
            text += character;
        } else {
            for (const char c : character) {
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                text += escape;
            }
        }
    }
    return text;
}

}  // namespace

void check_path_component(std::string_view name)
{
    if (const std::optional<std::string_view> reason = unsafe_reason(name))
        throw tessivar::Error(tessivar::ErrorKind::unsafe_name,
                              std::string(texts::unsafe_name_start) + shown(name) +
                                  std::string(texts::unsafe_name_end) + std::string(*reason),
                              {.detail = std::string(*reason)});
}

}  // namespace morlain
