/*
 * Converts between UTF-8 text and file system paths, and builds a patent's folder path from its
 * checked number.
 */
#include "utf8_paths.hpp"

#include <channel/settings.hpp>

#include "morlain/safe_names.hpp"

namespace morlain::utf8_paths {

std::filesystem::path path_of(std::string_view text)
{
    // The char8_t string makes the path constructor read the bytes as UTF-8, whatever the
    // platform's narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string text_of(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path patent_folder(const std::filesystem::path& install_root, const std::string& PAPN)
{
    // Checked before the join, so a refused name never enters a path.
    check_path_component(PAPN);
    return channel::patent_data_folder(install_root) / path_of(PAPN);
}

}  // namespace morlain::utf8_paths
