/*
 * Supplies the two ends of a write that never replaces a file: a random name to write under, and a
 * rename that reports a taken target instead of overwriting it. A taken target is an outcome apart
 * from other failures, so a caller can go on to another name. Making a temporary name and
 * recognising one share the digit count and ending below, so the two must change together.
 */
#include "file_ops.hpp"

#include "system_errors.hpp"

#include <algorithm>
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

namespace {

constexpr std::size_t random_digits = 16;
constexpr std::string_view temporary_ending = ".tmp";

}  // namespace

RenameOutcome rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the call fails when the target exists.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return {RenameResult::done, {}};
    const std::error_code error = last_system_error();
    if (error.value() == ERROR_ALREADY_EXISTS || error.value() == ERROR_FILE_EXISTS)
        return {RenameResult::exists, {}};
    return {RenameResult::failed, error.message()};
#else
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {RenameResult::done, {}};
    if (errno == EEXIST)
        return {RenameResult::exists, {}};
    // These three can mean that the kernel or the file system lacks the flag, so control goes on
    // to the hard link; another error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return {RenameResult::failed, std::strerror(errno)};
#endif
    // Without an atomic no-replace rename, a hard link fails on an existing name just as well.
    if (link(from.c_str(), to.c_str()) == 0) {
        // Until this call both names lead to the same file.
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
    char suffix[random_digits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", number);
    return "." + stem + "." + suffix + std::string(temporary_ending);
}

std::optional<std::string_view> stem_of_temporary(std::string_view name)
{
    const std::size_t tail = 1 + random_digits + temporary_ending.size();
    if (name.size() <= 1 + tail || name.front() != '.' || !name.ends_with(temporary_ending))
        return std::nullopt;
    const std::string_view random = name.substr(name.size() - tail + 1, random_digits);
    const bool hexadecimal = std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    // In ".a.txt.0123456789abcdef.tmp" the tail takes 1 + 16 + 4 = 21 of 27 characters, so index 6
    // must hold the dot and the stem is the 5 characters from index 1, "a.txt".
    if (name[name.size() - tail] != '.' || !hexadecimal)
        return std::nullopt;
    return name.substr(1, name.size() - tail - 1);
}

}  // namespace tessivar::detail
