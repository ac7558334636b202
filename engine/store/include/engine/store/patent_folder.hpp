#pragma once
// The folder of one patent in the install root's patent data folder.

#include <filesystem>
#include <string>

namespace morlain {

// The folder of `number` in the install root's patent data folder; throws an unsafe_name error
// when `number` cannot name a folder.
std::filesystem::path patent_folder_of(const std::filesystem::path& install_root, const std::string& number);

}  // namespace morlain
