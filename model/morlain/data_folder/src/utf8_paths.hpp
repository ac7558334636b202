#pragma once
// Paths made from UTF-8 text and back, and the patent's folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace morlain::utf8_paths {

// The path that `text` (UTF-8) names.
std::filesystem::path path_of(std::string_view text);
// The path's generic form (forward slashes) as UTF-8.
std::string text_of(const std::filesystem::path& path);
// The folder of `PAPN` in the install root's patent data folder; throws UnsafeNameError when
// `PAPN` cannot name a folder.
std::filesystem::path patent_folder(const std::filesystem::path& install_root, const std::string& PAPN);

}  // namespace morlain::utf8_paths
