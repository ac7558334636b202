/*
 * Creates a file and writes it through one system handle that the object owns. Writes and seeks
 * share that handle's position, so seeking back makes the next write replace earlier bytes. An
 * invalid handle value marks the file as closed, which the destructor checks. Only close() tells
 * of a failed close, as the destructor drops that result.
 */
#include <toolkit/platform/exclusive_file.hpp>

#include "system_errors.hpp"
#include "write_all.hpp"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivar {

#ifdef _WIN32

// CREATE_NEW fails on any existing name, a reparse point included, so no link is followed.
ExclusiveFile::ExclusiveFile(const std::filesystem::path& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr))
{
    if (handle_ == INVALID_HANDLE_VALUE)
        detail::throw_last_system_error();
}

ExclusiveFile::~ExclusiveFile()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

void ExclusiveFile::write(std::string_view bytes)
{
    detail::write_all(handle_, bytes);
}

void ExclusiveFile::seek(std::uint64_t offset)
{
    LARGE_INTEGER distance{};
    // An offset of 2^63 or more turns negative here, and the system refuses it.
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN))
        detail::throw_last_system_error();
}

void ExclusiveFile::close()
{
    // The member is given up before the close, so the destructor does not close the handle again
    // when this throws.
    void* const handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle))
        detail::throw_last_system_error();
}

#else

// O_EXCL with O_CREAT fails on any existing name, a dangling link included; O_NOFOLLOW says so twice.
ExclusiveFile::ExclusiveFile(const std::filesystem::path& path)
    : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666))
{
    if (descriptor_ < 0)
        detail::throw_last_system_error();
}

ExclusiveFile::~ExclusiveFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void ExclusiveFile::write(std::string_view bytes)
{
    detail::write_all(descriptor_, bytes);
}

void ExclusiveFile::seek(std::uint64_t offset)
{
    if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0)
        detail::throw_last_system_error();
}

void ExclusiveFile::close()
{
    const int descriptor = descriptor_;
    // Cleared first, even if the close fails: the number may soon belong to another file, which a
    // second close would hit.
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        detail::throw_last_system_error();
}

#endif

}  // namespace tessivar
