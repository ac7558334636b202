#include <toolkit/platform/file_lock.hpp>

#include <toolkit/platform/links.hpp>

#include "system_errors.hpp"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tessivar {
namespace {

[[noreturn]] void fail(std::error_code error) { throw std::system_error(error); }

}  // namespace

#ifdef _WIN32

// A link at the lock's name (a symbolic link, a junction) is refused as O_NOFOLLOW refuses it on
// POSIX systems; one planted after the look is opened itself, never followed.
std::optional<FileLock> FileLock::try_take(const std::filesystem::path& file)
{
    if (is_link(file))
        fail(std::make_error_code(std::errc::too_many_symbolic_link_levels));
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(detail::last_system_error());
    OVERLAPPED first_byte{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first_byte))
        return FileLock(handle);
    const std::error_code error = detail::last_system_error();
    CloseHandle(handle);
    if (error.value() == ERROR_LOCK_VIOLATION)
        return std::nullopt;
    fail(error);
}

FileLock::~FileLock()
{
    if (handle_ == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED first_byte{};
    UnlockFileEx(handle_, 0, 1, 0, &first_byte);
    CloseHandle(handle_);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }

#else

// flock, not fcntl: its lock belongs to the open file, so two holders in one process exclude each
// other too, and closing some other descriptor of the file does not let go of it.
std::optional<FileLock> FileLock::try_take(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        fail(detail::last_system_error());
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return FileLock(descriptor);
    const std::error_code error = detail::last_system_error();
    ::close(descriptor);
    if (error.value() == EWOULDBLOCK)
        return std::nullopt;
    fail(error);
}

FileLock::~FileLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }

#endif

}  // namespace tessivar
