/*
 * Puts a file in place only once it is complete: the bytes go to a temporary file beside the
 * target, which a rename then moves over the target. A StagedFile is opened by its constructor,
 * filled by write and finished by commit; destroyed without a successful commit, it removes the
 * temporary file and leaves the target as it was. copy_into_place does the same for an existing
 * file, but reports failure by its result.
 */
#include "morlain/staged_file.hpp"

#include <tessivar/utf8_path.hpp>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "data_folder_texts.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

std::filesystem::path staged_path(const std::filesystem::path& target)
{
    // The ending is added to the file name itself, so the temporary file shares the target's
    // folder and the rename need not cross file systems. Two writers of one target would share
    // this name.
    std::filesystem::path temporary = target;
    temporary += texts::staged_ending;
    return temporary;
}

// The stream's last failure as the C library reported it.
std::string system_reason() { return std::generic_category().message(errno); }

FileError file_error(std::string_view what, const std::filesystem::path& path, const std::string& reason)
{
    return FileError(std::string(what) + tessivar::generic_utf8_of(path) + std::string(texts::reason_separator) + reason);
}

}  // namespace

// temporary_ is computed from target_, not from the moved-from parameter, so target_ must be
// declared first in the class.
StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)), temporary_(staged_path(target_))
{
    // Cleared so that the message cannot report an error left by an earlier call.
    errno = 0;
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_)
        throw file_error(texts::cannot_create, temporary_, system_reason());
}

StagedFile::~StagedFile()
{
    if (committed_)
        return;
    // Closed first, because Windows does not remove a file that is still open.
    stream_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void StagedFile::write(std::string_view bytes)
{
    errno = 0;
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream_)
        throw file_error(texts::cannot_write, temporary_, system_reason());
}

void StagedFile::commit()
{
    errno = 0;
    // Buffered bytes may reach the disk only here, so a full disk can show up at the close even
    // after each write succeeded.
    stream_.close();
    if (!stream_)
        throw file_error(texts::cannot_write, temporary_, system_reason());
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
        throw file_error(texts::cannot_place, target_, error.message());
    // Set last: after a failed close or rename the destructor still removes the temporary file.
    committed_ = true;
}

bool copy_into_place(const std::filesystem::path& source, const std::filesystem::path& target) noexcept
{
    try {
        const std::filesystem::path temporary = staged_path(target);
        std::error_code error;
        std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            std::filesystem::rename(temporary, target, error);
        if (error) {
            // A separate code, so that a successful removal does not clear the error that decides
            // the result.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        return !error;
    } catch (...) {
        return false;  // only the path's own allocation can throw here
    }
}

}  // namespace morlain
