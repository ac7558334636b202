#pragma once
// The calendar and the clock as the user's own time zone has them.

#include <ctime>

namespace morlain {

// The broken-down local time of `moment`.
std::tm local_time(std::time_t moment);

}  // namespace morlain
