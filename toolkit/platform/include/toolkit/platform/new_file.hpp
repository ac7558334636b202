#pragma once
// Writing a file under a name no file has yet: `stem.ext`, or `stem (2).ext`, `stem (3).ext`, ...
// The file is written whole under a temporary name in the same folder and then moved into place
// without replacing anything, so no file is ever overwritten and none is left half written.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessivar {

// A new file that could not be written; each library tells its user in its own words.
class NewFileError : public std::runtime_error {
public:
    NewFileError(std::filesystem::path target, std::string reason, bool names_taken);

    // The path the file was to have.
    const std::filesystem::path& target() const noexcept { return target_; }
    // The system's reason, or the writer's; "" when names_taken().
    const std::string& reason() const noexcept { return reason_; }
    // Every name up to the last copy number is taken.
    bool names_taken() const noexcept { return names_taken_; }

private:
    std::filesystem::path target_;
    std::string reason_;
    bool names_taken_;
};

// Fills the file a writer is given and returns "" when it is written, else why it is not.
using FileWriter = std::function<std::string(const std::filesystem::path& temporary)>;

// Writes `folder/<stem><extension>` (UTF-8 stem, extension with its dot), or `<stem> (2)<extension>`, ...
// when the name is taken, through `write`. Returns the path written. Throws NewFileError; the
// temporary file is gone whenever it throws, also when `write` throws.
std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension, const FileWriter& write);

// The stem write_new_file was given for the file named `name` with `extension`: `name` without
// the extension and without a copy number " (N)"; none when `name` does not end in `extension`.
std::optional<std::string_view> new_file_stem(std::string_view name, std::string_view extension);

// Removes from `folder` the temporary files that write_new_file left when its process died: those
// named exactly ".<target>.<16 hex digits>.tmp" whose target name `ours` accepts. Nothing else is
// touched, and a file that cannot be removed is passed over.
void remove_abandoned_temporaries(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& ours);

}  // namespace tessivar
