#pragma once
// A file made new under a name nothing has yet, never through a link, and written only at its end:
// each append goes to the system in one call with nothing held back, so whatever was appended
// stays in the file however the process ends. While open it can take another name in its folder,
// never one that is taken.

#include <filesystem>
#include <string_view>

namespace tessivar {

class AppendOnlyFile {
public:
    // Creates `path`; throws std::system_error with the system's reason when anything stands at
    // `path` already (a file, a folder, a link even to nowhere) or it cannot be created.
    explicit AppendOnlyFile(const std::filesystem::path& path);
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Appends `bytes` at the end of the file; throws std::system_error when they cannot be written.
    void append(std::string_view bytes);

    // Gives the open file the name `to`; false, the name unchanged, when anything stands at `to`.
    // Throws std::runtime_error with the system's reason when it cannot be renamed otherwise.
    bool rename(const std::filesystem::path& to);

    // The file's name as it is now.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
#ifdef _WIN32
    void* handle_;
#else
    int descriptor_;
#endif
};

}  // namespace tessivar
