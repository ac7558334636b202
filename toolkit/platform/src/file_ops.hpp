#pragma once
// Moving a finished file into place without ever replacing another: the steps of write_new_file.

#include <filesystem>
#include <string>

namespace tessivar::detail {

enum class RenameResult { done, exists, failed };

struct RenameOutcome {
    RenameResult result;
    std::string reason;   // the system's reason when failed
};

// Renames `from` to `to` in one step, failing with `exists` when `to` is there already.
RenameOutcome rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

// A file name no one else is writing: ".<stem>.<random>.tmp".
std::string temporary_name(const std::string& stem);

}  // namespace tessivar::detail
