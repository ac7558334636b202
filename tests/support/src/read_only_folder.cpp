/*
 * Takes write permission from a folder and tells whether that really stops this process.
 */
#include <support/read_only_folder.hpp>

#include <unistd.h>

namespace support {

bool make_read_only(const std::filesystem::path& folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The superuser passes this check whatever the mode bits say.
    if (access(folder.c_str(), W_OK) != 0)
        return true;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return false;
}

}  // namespace support
