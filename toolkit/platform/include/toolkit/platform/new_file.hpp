#pragma once
// Writing a file under a name no file has yet: `stem.ext`, or `stem (2).ext`, `stem (3).ext`, ...
// The file is written whole under a temporary name in the same folder and then moved into place
// without replacing anything, so no file is ever overwritten and none is left half written.

#include <toolkit/errors/error.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessivar {

// A new file that could not be written; each library tells its user in its own words. Its path is
// the one the file was to have; its kind is names_taken when every name up to the last copy number
// is taken, else file_failed with the system's reason, or the writer's, as its detail.
class NewFileError : public Error {
public:
    // A file that could not be written to `target` for `reason`.
    NewFileError(std::filesystem::path target, const std::string& reason);
    // A file for which every name up to `target`, the last copy number's, is taken.
    static NewFileError names_taken(std::filesystem::path target);

private:
    NewFileError(ErrorKind kind, const std::string& text, ErrorFacts facts);
};

// Fills the file a writer is given and returns "" when it is written, else why it is not. Scratch
// files the writer makes on the way go beside the temporary file, named after it: its name and
// ".part<N>.xml" (N from 1), or "." and six or eight lower-case letters and digits (the name a zip
// library gives the archive it is making, as libzip does), so that the clean-up below knows them.
using FileWriter = std::function<std::string(const std::filesystem::path& temporary)>;

// Writes `folder/<stem><extension>` (UTF-8 stem, extension with its dot), or `<stem> (2)<extension>`, ...
// when the name is taken, through `write`; with a `first_copy` above 1, the names before
// `<stem> (<first_copy>)<extension>` are passed over. Returns the path written. Throws NewFileError;
// the temporary file is gone whenever it throws, also when `write` throws.
std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension, const FileWriter& write, unsigned first_copy = 1);

// The stem write_new_file was given for the file named `name` with `extension`: `name` without
// the extension and without a copy number " (N)"; none when `name` does not end in `extension`.
std::optional<std::string_view> new_file_stem(std::string_view name, std::string_view extension);

// Removes from `folder` the temporary files that write_new_file left when its process died: those
// named exactly ".<target>.<16 hex digits>.tmp" whose target name `ours` accepts, and their
// writers' scratch files as FileWriter names them. Nothing else is touched, and a file that cannot
// be removed is passed over.
void remove_abandoned_temporaries(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& ours);

}  // namespace tessivar
