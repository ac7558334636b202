/*
 * Works out a patent's folder from the install root and number, tells whether a link stands in its
 * place or the data folder's, and makes it. The other two functions get the path from
 * patent_folder_of, so an unsafe number throws before they touch the disk.
 */
#include "engine/store/patent_folder.hpp"

#include <toolkit/platform/links.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <channel/settings.hpp>

#include <system_error>

#include "engine/store/safe_names.hpp"

namespace morlain {

std::filesystem::path patent_folder_of(const std::filesystem::path& install_root, const std::string& number)
{
    // Must come before the join: a number such as ".." would otherwise name a place outside the
    // data folder.
    check_path_component(number);
    return channel::patent_data_folder(install_root) / tessivar::path_from_utf8(number);
}

bool patent_folder_is_linked(const std::filesystem::path& install_root, const std::string& number)
{
    const std::filesystem::path folder = patent_folder_of(install_root, number);
    return tessivar::is_link(channel::patent_data_folder(install_root)) || tessivar::is_link(folder);
}

std::filesystem::path make_patent_folder(const std::filesystem::path& install_root, const std::string& number)
{
    const std::filesystem::path folder = patent_folder_of(install_root, number);
    const std::filesystem::path root = install_root.has_filename() ? install_root : install_root.parent_path();
    for (const std::filesystem::path& level : {root.parent_path(), root}) {
        std::error_code ignored;
        std::filesystem::create_directory(level, ignored);
    }
    // The data folder comes first because the patent's folder lies in it.
    tessivar::make_own_folder(channel::patent_data_folder(install_root));
    tessivar::make_own_folder(folder);
    return folder;
}

}  // namespace morlain
