#include <toolkit/platform/append_only_file.hpp>

#include "file_ops.hpp"
#include "system_errors.hpp"
#include "write_all.hpp"

#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivar {

#ifdef _WIN32

// CREATE_NEW fails on any existing name, a reparse point included, so no link is followed. Others
// may read the file meanwhile, and the delete share lets it be renamed while this handle is open.
AppendOnlyFile::AppendOnlyFile(const std::filesystem::path& path)
    : path_(path),
      handle_(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr))
{
    if (handle_ == INVALID_HANDLE_VALUE)
        detail::throw_last_system_error();
}

AppendOnlyFile::~AppendOnlyFile() { CloseHandle(handle_); }

void AppendOnlyFile::append(std::string_view bytes)
{
    detail::write_all(handle_, bytes);
}

#else

// O_EXCL with O_CREAT fails on any existing name, a dangling link included; O_NOFOLLOW says so twice.
AppendOnlyFile::AppendOnlyFile(const std::filesystem::path& path)
    : path_(path), descriptor_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666))
{
    if (descriptor_ < 0)
        detail::throw_last_system_error();
}

AppendOnlyFile::~AppendOnlyFile() { ::close(descriptor_); }

void AppendOnlyFile::append(std::string_view bytes)
{
    detail::write_all(descriptor_, bytes);
}

#endif

bool AppendOnlyFile::rename(const std::filesystem::path& to)
{
    const detail::RenameOutcome outcome = detail::rename_no_replace(path_, to);
    if (outcome.result == detail::RenameResult::exists)
        return false;
    if (outcome.result == detail::RenameResult::failed)
        throw std::runtime_error(outcome.reason);
    path_ = to;
    return true;
}

}  // namespace tessivar
