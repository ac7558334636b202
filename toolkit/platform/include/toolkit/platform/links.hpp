#pragma once
// Links found where a program means to make a folder of its own: a symbolic link, or on Windows any
// reparse point (a junction too), which would lead its writes wherever the link points.

#include <filesystem>
#include <system_error>

namespace tessivar {

// Whether `path` is itself a link; false when nothing is there or it cannot be read.
bool is_link(const std::filesystem::path& path);

// Removes the link at `path`, the link itself and never what it points to; the system's error when
// it cannot, none when it is gone.
std::error_code remove_link(const std::filesystem::path& path);

// Makes `folder` a folder of its own: a link at its name is removed first, then the folder is made
// when it is missing. A folder already there stays as it is; what cannot be removed or made is left,
// and the writes into it then say what is wrong.
void make_own_folder(const std::filesystem::path& folder);

}  // namespace tessivar
