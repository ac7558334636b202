/*
 * Decides whether a text can serve as one folder or file name, by Windows rules on every platform.
 * check_path_component returns quietly for a usable name and otherwise throws UnsafeNameError with
 * the name and the first reason unsafe_reason finds.
 */
#include "morlain/safe_names.hpp"

#include <tessivar/ascii.hpp>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "data_folder_texts.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

constexpr std::string_view forbidden_characters = "<>:\"|?*";
constexpr std::array<std::string_view, 4> plain_devices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> numbered_devices = {"COM", "LPT"};

// The cast matters where char is signed: the bytes of a Chinese character would be negative there
// and count as control characters.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20; }

bool is_drive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Windows takes the part before the first dot for the device, whatever extension follows.
bool is_device(std::string_view name)
{
    // Without a dot, find gives npos and the stem is the whole name. Trailing spaces go too, so
    // "con .txt" is compared as "con" and refused.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (const std::string_view device : plain_devices)
        if (tessivar::ascii_iequals(stem, device))
            return true;
    // Exactly one digit from 1 to 9 must follow: "com1.txt" is refused, while "COM0" and "COM10"
    // pass.
    for (const std::string_view device : numbered_devices)
        if (stem.size() == device.size() + 1 && tessivar::ascii_iequals(stem.substr(0, device.size()), device) &&
            stem.back() >= '1' && stem.back() <= '9')
            return true;
    return false;
}

// The order picks the reason reported: "C:/x" is refused for its separator, "C:x" for its drive,
// though the colon alone would fail the character check. The empty test must stay ahead of
// name.back().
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
    return std::nullopt;
}

// The name as the error shows it: control characters as \xNN, so a NUL cannot cut the text.
std::string shown(std::string_view name)
{
    std::string text;
    for (const char c : name) {
        if (is_control(c)) {
            // Room for the backslash, the x, two hex digits and the closing NUL.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            text += escape;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

void check_path_component(std::string_view name)
{
    if (const std::optional<std::string_view> reason = unsafe_reason(name))
        throw UnsafeNameError(std::string(texts::unsafe_name_start) + shown(name) +
                              std::string(texts::unsafe_name_end) + std::string(*reason));
}

}  // namespace morlain
