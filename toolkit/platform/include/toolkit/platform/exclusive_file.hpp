#pragma once
// A file made new under a name that nothing has yet, never through a symbolic link: its bytes go
// to that new file and nowhere else, whatever was planted at the name before.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tessivar {

class ExclusiveFile {
public:
    // Creates `path` for writing; throws std::system_error with the system's reason when anything
    // stands at `path` already (a file, a folder, a link even to nowhere) or it cannot be created.
    explicit ExclusiveFile(const std::filesystem::path& path);
    // Closes the file if close() did not.
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Writes `bytes` at the file's position (its start at first) and moves past them; throws
    // std::system_error when they cannot be written.
    void write(std::string_view bytes);
    // Makes the next write start `offset` bytes from the beginning; throws std::system_error when
    // the system refuses.
    void seek(std::uint64_t offset);
    // Closes the file; throws std::system_error when the close reports a failed write.
    void close();

private:
#ifdef _WIN32
    void* handle_;
#else
    int descriptor_;
#endif
};

}  // namespace tessivar
