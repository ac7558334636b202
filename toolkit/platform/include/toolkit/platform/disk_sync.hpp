#pragma once
// Having the system put a file, or a rename in a folder, onto the disk before the program goes
// on, so that a crash or a power cut leaves either the earlier state or the whole new one.

#include <filesystem>
#include <string>

namespace tessivar {

// Puts the bytes of the file at `file` onto the disk; "" when done, else the system's reason.
std::string sync_file(const std::filesystem::path& file);

// Puts the entries of `folder`, such as a rename just made in it, onto the disk. A folder that
// cannot be synced is passed over: the rename it holds stands either way.
void sync_folder(const std::filesystem::path& folder) noexcept;

}  // namespace tessivar
