#pragma once
// Where a loaded library lives, so it can find the resources shipped beside it.

#include <filesystem>

namespace tessivar {

// The absolute folder of the executable or shared library that contains `address`
// (pass the address of a function of that module); throws std::runtime_error when
// the system cannot tell.
std::filesystem::path folder_of_module(const void* address);

}  // namespace tessivar
