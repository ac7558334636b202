#include "file_ops.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivar::detail {

RenameOutcome rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return {RenameResult::done, {}};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return {RenameResult::exists, {}};
    return {RenameResult::failed, std::system_category().message(static_cast<int>(error))};
#else
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {RenameResult::done, {}};
    if (errno == EEXIST)
        return {RenameResult::exists, {}};
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return {RenameResult::failed, std::strerror(errno)};
#endif
    // Without an atomic no-replace rename, a hard link fails on an existing name just as well.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return {RenameResult::done, {}};
    }
    if (errno == EEXIST)
        return {RenameResult::exists, {}};
    return {RenameResult::failed, std::strerror(errno)};
#endif
}

std::string temporary_name(const std::string& stem)
{
    std::random_device device;
    const unsigned long long number = (static_cast<unsigned long long>(device()) << 32) | device();
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", number);
    return "." + stem + "." + suffix + ".tmp";
}

}  // namespace tessivar::detail
