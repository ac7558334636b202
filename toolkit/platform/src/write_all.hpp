#pragma once
// Writing every byte to an open file, in as many calls as the system needs.

#include <string_view>

namespace tessivar::detail {

// Writes all of `bytes`; throws std::system_error with the system's reason when a write fails.
#ifdef _WIN32
void write_all(void* handle, std::string_view bytes);
#else
void write_all(int descriptor, std::string_view bytes);
#endif

}  // namespace tessivar::detail
