#pragma once
// What a job wrote, read back for comparison.

#include <filesystem>
#include <map>
#include <string>

namespace support {

// Every file below `folder` by its path relative to it (with forward slashes); a report and a
// spreadsheet by the parts that hold their content, since their packages also hold the time they
// were written.
std::map<std::string, std::string> written_below(const std::filesystem::path& folder);

}  // namespace support
