#pragma once
// Reading and writing the files a test sets up or checks.

#include <filesystem>
#include <set>
#include <string>

namespace support {

// The file's bytes; throws std::runtime_error when it cannot be opened.
std::string read_file(const std::filesystem::path& file);

// Writes `bytes` to the file, replacing it; throws std::runtime_error when it cannot.
void write_file(const std::filesystem::path& file, const std::string& bytes);

// The names in the folder (UTF-8); empty when the folder does not exist.
std::set<std::string> names_in(const std::filesystem::path& folder);

}  // namespace support
