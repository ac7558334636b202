/*
 * Writes whole diagnostic lines; the one mutex keeps lines from different threads from mixing.
 */
#include <morlain/diagnostics.hpp>

#include <iostream>
#include <mutex>

namespace morlain {

void diagnostic(std::string_view line)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cout << line << '\n' << std::flush;
}

}  // namespace morlain
