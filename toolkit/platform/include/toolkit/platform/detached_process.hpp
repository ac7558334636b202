#pragma once
// Starting another program that goes its own way, such as the file manager on a folder.

#include <string>
#include <vector>

namespace tessivar {

// Starts `program` (looked up on the search path when it names no folder) with `arguments`, all
// UTF-8, and returns at once, without waiting for it or looking at how it ends. On Windows the
// arguments reach it as windows_command_line() writes them. Throws std::runtime_error naming the
// program and the system's reason when it cannot be started.
void start_detached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tessivar
