/*
 * Breaks a time into local calendar fields with each platform's reentrant call.
 */
#include <engine/core/local_time.hpp>

namespace morlain {

std::tm local_time(std::time_t moment)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

}  // namespace morlain
