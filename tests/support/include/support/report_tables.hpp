#pragma once
// What a written report's patent tables hold, read back with libzip and pugixml.

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// The publication number in each patent table of the report's body (row 2, cell 2), in order.
std::vector<std::string> report_table_numbers(const std::filesystem::path& report);

}  // namespace support
