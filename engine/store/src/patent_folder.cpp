#include "engine/store/patent_folder.hpp"

#include <toolkit/platform/utf8_path.hpp>

#include <channel/settings.hpp>

#include "engine/store/safe_names.hpp"

namespace morlain {

std::filesystem::path patent_folder_of(const std::filesystem::path& install_root, const std::string& number)
{
    check_path_component(number);
    return channel::patent_data_folder(install_root) / tessivar::path_from_utf8(number);
}

}  // namespace morlain
