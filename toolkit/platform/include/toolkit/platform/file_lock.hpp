#pragma once
// An advisory lock on one file, so that two programs (or two parts of one) sharing a folder can
// take turns. The system lets go of it when its holder ends, however it ends, so a crash never
// leaves the folder locked; the lock file itself stays, as removing it would let a third holder in.

#include <filesystem>
#include <optional>

namespace tessivar {

class FileLock {
public:
    // Takes the lock on `file`, making the file when it is missing, without waiting: none when
    // another holder has it. Throws std::system_error when the file cannot be opened or locked, or
    // is a link (a symbolic link, or on Windows a junction), which is never followed.
    static std::optional<FileLock> try_take(const std::filesystem::path& file);

    // Lets go of the lock.
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
#ifdef _WIN32
    explicit FileLock(void* handle) : handle_(handle) {}
    void* handle_;
#else
    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
#endif
};

}  // namespace tessivar
