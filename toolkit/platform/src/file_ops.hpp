#pragma once
// Moving a finished file into place without ever replacing another: the steps of write_new_file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The stem that temporary_name made `name` from; none when `name` is not one of its names.
std::optional<std::string_view> stem_of_temporary(std::string_view name);

}  // namespace tessivar::detail
