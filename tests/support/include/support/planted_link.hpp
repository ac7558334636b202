#pragma once
// Links planted where a program means to write, as an attacker without special rights would.

#include <filesystem>
#include <string>

namespace support {

// Plants at `link` a link to `target`: a symbolic link, or on Windows, where making one needs a
// privilege or developer mode, a junction, which needs none. Returns "" when the link stands, else
// why this system made none (the test then skips).
std::string plant_link(const std::filesystem::path& target, const std::filesystem::path& link);

// Whether `path` is a link (a symbolic link, or on Windows any reparse point, a junction included).
bool is_link(const std::filesystem::path& path);

}  // namespace support
