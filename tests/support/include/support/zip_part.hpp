#pragma once
// Reading back what a program wrote into a .docx or .xlsx, and packing the
// small packages a test makes itself.

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

// The entry's bytes; throws std::runtime_error when the archive or the entry is missing.
std::string read_zip_part(const std::filesystem::path& archive, const std::string& entry);

// The entry's names in archive order.
std::vector<std::string> zip_entry_names(const std::filesystem::path& archive);

// The entry parsed as XML; throws std::runtime_error when it does not parse.
pugi::xml_document read_xml_part(const std::filesystem::path& archive, const std::string& entry);

// Copies `source` to `target` with `entry` holding `content` (added when missing).
void copy_zip_with_part(const std::filesystem::path& source, const std::filesystem::path& target,
                        const std::string& entry, const std::string& content);

// A new zip at `archive` holding `parts` (name → bytes), deflated; throws std::runtime_error.
void write_zip(const std::filesystem::path& archive, const std::map<std::string, std::string>& parts);

// The concatenated w:t texts under `node`.
std::string word_text(const pugi::xml_node& node);

}  // namespace support
