/*
 * Builds the path of a patent's data folder, checking the name before joining it, because a
 * separator or ".." could lead elsewhere; it creates nothing.
 */
#include "patent_folder.hpp"

#include <channel/settings.hpp>

#include "morlain/safe_names.hpp"
#include "morlain/utf8.hpp"

namespace morlain {

std::filesystem::path patent_folder_of(const std::filesystem::path& install_root, const std::string& PAPN)
{
    check_path_component(PAPN);
    return channel::patent_data_folder(install_root) / utf8::path_of(PAPN);
}

}  // namespace morlain
