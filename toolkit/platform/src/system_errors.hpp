#pragma once
// The errors of the system's file and process functions, with their messages in UTF-8.

#include <system_error>

namespace tessivar::detail {

// The category of the codes last_system_error() gives: on Windows those of GetLastError, whose
// text std::system_category gives in the ANSI code page while this one gives it in UTF-8;
// elsewhere errno values, as std::generic_category has them.
const std::error_category& system_errors();

// The calling thread's last error from the system (GetLastError() on Windows, errno elsewhere),
// read before anything else runs: the first use of system_errors() may itself reset it.
std::error_code last_system_error();

// Throws std::system_error with the reason of the system call that just failed.
[[noreturn]] inline void throw_last_system_error() { throw std::system_error(last_system_error()); }

}  // namespace tessivar::detail
