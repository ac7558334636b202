/*
 * Creates the folders before it looks for the list, and lets no filesystem error from either step
 * stop the start-up.
 */
#include "install_folder.hpp"

#include "texts.hpp"

#include <channel/settings.hpp>

#include <exception>
#include <iostream>
#include <system_error>

namespace gui {

void prepare_install_folder(const std::filesystem::path& install_root, const std::filesystem::path& resource_folder)
{
    std::error_code ignored;
    // When this fails and the list's folder stays absent, the copy below throws and is reported
    // there.
    std::filesystem::create_directories(install_root, ignored);

    try {
        const std::filesystem::path list = channel::default_list_path(install_root);
        if (!std::filesystem::exists(list))
            std::filesystem::copy_file(resource_folder / texts::sample_list_file, list);
    } catch (const std::exception& error) {
        std::cout << texts::sample_list_failure << error.what() << std::endl;
    }
}

}  // namespace gui
