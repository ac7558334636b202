/*
 * Writes files by way of a ".part" neighbour that is renamed onto the target. A StagedFile goes
 * through construction, any number of writes and one commit; leaving scope before the commit
 * succeeds removes the neighbour. copy_into_place runs a whole copy through that sequence, and
 * remove_abandoned_staged_files clears neighbours whose destructor never ran.
 */
#include "engine/store/staged_file.hpp"

#include <channel/settings.hpp>

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/exclusive_file.hpp>
#include <toolkit/platform/links.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "data_folder_texts.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

constexpr std::size_t copy_piece_size = 64 * 1024;

std::filesystem::path staged_path(const std::filesystem::path& target)
{
    // += extends the file name, where /= would add a level: "a/x.pdf" becomes "a/x.pdf.part".
    // Staying in the target's folder lets the rename work without moving data between volumes.
    std::filesystem::path temporary = target;
    temporary += texts::staged_ending;
    return temporary;
}

tessivar::Error file_error(std::string_view what, const std::filesystem::path& path, const std::string& reason)
{
    return tessivar::Error(tessivar::ErrorKind::file_failed,
                           std::string(what) + tessivar::utf8_of(path) + std::string(texts::reason_separator) + reason,
                           {.path = path, .detail = reason});
}

}  // namespace

// target_ is declared before temporary_ and so is initialised first; staged_path reads it after
// the move. Swapping the two members would break this.
StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)), temporary_(staged_path(target_))
{
    std::error_code ignored;
    // A failure can be ignored here: an entry that stays makes the exclusive creation below fail,
    // and that is reported.
    std::filesystem::remove(temporary_, ignored);
    try {
        file_ = std::make_unique<tessivar::ExclusiveFile>(temporary_);
    } catch (const std::system_error& error) {
        throw file_error(texts::cannot_create, temporary_, error.code().message());
    }
}

StagedFile::~StagedFile()
{
    if (committed_)
        return;
    // Closed before the removal, since Windows does not normally delete a file that is still open.
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void StagedFile::write(std::string_view bytes)
{
    try {
        file_->write(bytes);
    } catch (const std::system_error& error) {
        throw file_error(texts::cannot_write, temporary_, error.code().message());
    }
}

void StagedFile::commit()
{
    try {
        // Closing comes before the rename so that an error shown only at closing still leaves the
        // target untouched.
        file_->close();
    } catch (const std::system_error& error) {
        throw file_error(texts::cannot_write, temporary_, error.code().message());
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
        throw file_error(texts::cannot_place, target_, error.message());
    // Set only after the rename, so that the destructor still removes the temporary file when the
    // rename failed.
    committed_ = true;
}

bool copy_into_place(const std::filesystem::path& source, const std::filesystem::path& target) noexcept
{
    try {
        std::ifstream in(source, std::ios::binary);
        if (!in)
            return false;
        StagedFile file(target);
        std::string piece(copy_piece_size, '\0');
        // The last, short read fails but still has bytes to write, hence the gcount test. 100000
        // bytes come as 65536, then 34464 from a failed read; the next read gives 0 and ends the
        // loop.
        while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
            file.write(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
        // End of file does not set bad, a read error does; returning here lets the destructor drop
        // the partial copy.
        if (in.bad())
            return false;
        file.commit();
        return true;
    } catch (...) {
        return false;  // the reason is of no use to the caller, who goes on without the copy
    }
}

// Nothing here tells an abandoned file from one still being written, so no StagedFile may be open
// in these folders during the call.
void remove_abandoned_staged_files(const std::filesystem::path& install_root) noexcept
{
    const auto is_folder = [](const std::filesystem::directory_entry& entry) {
        std::error_code ignored;
        return entry.symlink_status(ignored).type() == std::filesystem::file_type::directory &&
               !tessivar::is_link(entry.path());
    };
    try {
        const std::filesystem::path data_folder = channel::patent_data_folder(install_root);
        // A linked data folder holds nothing of the root's; the job's first patent replaces it.
        if (tessivar::is_link(data_folder))
            return;
        std::error_code error;
        for (std::filesystem::directory_iterator patent(data_folder, error), end;
             !error && patent != end; patent.increment(error)) {
            if (!is_folder(*patent))
                continue;
            // Separate from `error`, so a patent folder that cannot be listed does not end the
            // outer loop.
            std::error_code folder_error;
            for (std::filesystem::directory_iterator entry(patent->path(), folder_error);
                 !folder_error && entry != end; entry.increment(folder_error)) {
                const std::u8string name = entry->path().filename().u8string();
                std::error_code ignored;
                // The size test spares an entry named just ".part", which has no target name
                // before the ending.
                if (name.size() > texts::staged_ending.size() && name.ends_with(texts::staged_ending) &&
                    !is_folder(*entry))
                    std::filesystem::remove(entry->path(), ignored);
            }
        }
    } catch (...) {
        // Only a path's own allocation can throw here; what stays behind is removed next time.
    }
}

}  // namespace morlain

