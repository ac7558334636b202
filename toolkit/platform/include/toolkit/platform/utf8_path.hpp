#pragma once
// Paths and their UTF-8 text, read and written the same way on every system
// (on Windows a narrow path would otherwise go through the ANSI code page).

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivar {

// The path that the UTF-8 `text` names.
std::filesystem::path path_from_utf8(std::string_view text);

// The path as UTF-8, with the system's own separators.
std::string utf8_of(const std::filesystem::path& path);

// The path as UTF-8, with forward slashes.
std::string generic_utf8_of(const std::filesystem::path& path);

}  // namespace tessivar
