#pragma once
// The folder of one patent in the install root's patent data folder.

#include <filesystem>
#include <string>

namespace morlain {

// The folder of `number` in the install root's patent data folder; throws an unsafe_name error
// when `number` cannot name a folder.
std::filesystem::path patent_folder_of(const std::filesystem::path& install_root, const std::string& number);

// Whether the patent's folder or the data folder it lies in is a link (which leads out of the
// install root as often as not); throws an unsafe_name error when `number` cannot name a folder.
bool patent_folder_is_linked(const std::filesystem::path& install_root, const std::string& number);

// Makes the patent's folder as patent_folder_of names it, with the folders it lies in: the folder
// above the install root and the root itself when they are missing, and the data folder and the
// patent's folder as folders of the root's own, a link at either name removed first (the link
// itself, never what it points to), so that no file of the patent is written out of the root.
// Returns the patent's folder; a level that cannot be made is left, and the writes into it say why.
// Throws an unsafe_name error when `number` cannot name a folder.
std::filesystem::path make_patent_folder(const std::filesystem::path& install_root, const std::string& number);

}  // namespace morlain
