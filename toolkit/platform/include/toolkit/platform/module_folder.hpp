#pragma once
// Where the program and its loaded libraries live, so they can find what is shipped beside them.

#include <filesystem>

namespace tessivar {

// The absolute folder of the executable or shared library that contains `address`
// (pass the address of a function of that module); throws std::runtime_error when
// the system cannot tell.
std::filesystem::path folder_of_module(const void* address);

// The absolute folder of the running executable, however it was started (through
// PATH, a relative path or a link); throws std::runtime_error when the system cannot tell.
std::filesystem::path folder_of_executable();

}  // namespace tessivar
