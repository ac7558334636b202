#pragma once
// How a file or folder is named to the platform's opener.

#include <filesystem>
#include <string>

namespace gui {

// `path` with the platform's separators and no final one, as UTF-8.
std::string desktop_argument(std::filesystem::path path);

}  // namespace gui
