#include <toolkit/platform/links.hpp>

#include "system_errors.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessivar {

#ifdef _WIN32

bool is_link(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A link to a folder (a junction, a folder's symbolic link) is a folder entry, removed as an empty
// folder is, which leaves its target alone; a file's symbolic link is removed as a file is.
std::error_code remove_link(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return detail::last_system_error();
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path.c_str()) != 0
                                                                      : DeleteFileW(path.c_str()) != 0;
    return removed ? std::error_code() : detail::last_system_error();
}

#else

bool is_link(const std::filesystem::path& path)
{
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::error_code remove_link(const std::filesystem::path& path)
{
    return ::unlink(path.c_str()) == 0 ? std::error_code() : detail::last_system_error();
}

#endif

void make_own_folder(const std::filesystem::path& folder)
{
    if (is_link(folder))
        remove_link(folder);
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
}

}  // namespace tessivar
