#pragma once
// Start-up work on the install root, before the window is built.

#include <filesystem>

namespace gui {

// Makes the install root and its parent, ignoring every failure; copies the shipped
// sample list to the root's default list when none is there, and writes a diagnostic
// line when that test or copy fails. An existing list is never overwritten.
void prepare_install_folder(const std::filesystem::path& install_root, const std::filesystem::path& resource_folder);

}  // namespace gui
