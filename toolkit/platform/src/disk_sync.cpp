/*
 * Flushes one file's bytes, or a folder's entries, to the disk by opening the path afresh,
 * flushing that handle and closing it. A file's failure comes back as text, a folder's is dropped.
 */
#include <toolkit/platform/disk_sync.hpp>

#include "system_errors.hpp"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivar {

#ifdef _WIN32

std::string sync_file(const std::filesystem::path& file)
{
    // FlushFileBuffers needs write access; sharing everything keeps this open from clashing with a
    // handle that already writes the file.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return detail::last_system_error().message();
    const bool flushed = FlushFileBuffers(handle);
    // Read before CloseHandle, which may replace the last error.
    const std::error_code error = detail::last_system_error();
    CloseHandle(handle);
    return flushed ? std::string() : error.message();
}

// Windows gives a program no flush of a folder's entries; NTFS journals them itself.
void sync_folder(const std::filesystem::path&) noexcept {}

#else

std::string sync_file(const std::filesystem::path& file)
{
    // fsync works on a read-only descriptor; a symbolic link as the last name fails here.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return std::generic_category().message(errno);
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    return result == 0 ? std::string() : std::generic_category().message(error);
}

void sync_folder(const std::filesystem::path& folder) noexcept
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

#endif

}  // namespace tessivar
