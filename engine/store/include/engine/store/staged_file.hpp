#pragma once
// A file put into place whole or not at all: its bytes go to a temporary file beside the
// target, which replaces the target on commit and is removed when no commit came. The
// temporary file is always made new, so a link planted at its name is never written through.
// A file that cannot be created, written or put into place is a tessivar::Error of kind
// file_failed, its text naming the file and why, the file its path and the why its detail.

#include <filesystem>
#include <memory>
#include <string_view>

namespace tessivar {
class ExclusiveFile;
}

namespace morlain {

class StagedFile {
public:
    // Creates the temporary file beside `target`, removing whatever an earlier run left at its name
    // (a link itself, never what it points to); throws a file_failed error when it cannot.
    explicit StagedFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed; an earlier file at the target stays.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Appends `bytes` unchanged; throws a file_failed error when they cannot be written.
    void write(std::string_view bytes);
    // Closes the temporary file and renames it onto the target, replacing what was there;
    // throws a file_failed error when either fails, and the target then keeps its earlier content.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<tessivar::ExclusiveFile> file_;
    bool committed_ = false;
};

// Copies `source` onto `target` by way of a temporary file beside it, replacing an earlier
// file; false, with nothing left behind and the earlier file unchanged, when that fails.
bool copy_into_place(const std::filesystem::path& source, const std::filesystem::path& target) noexcept;

// Removes the temporary files that staged files left in the patent folders of `install_root`
// when their job died: entries named "<name>.part" directly in a patent folder, never a folder
// and never what a link points to. One that cannot be removed is passed over.
void remove_abandoned_staged_files(const std::filesystem::path& install_root) noexcept;

}  // namespace morlain
