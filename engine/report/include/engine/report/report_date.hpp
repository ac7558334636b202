#pragma once
// The date a report is dated with.

#include <chrono>

namespace morlain {

// The local calendar date now.
std::chrono::year_month_day local_today();

}  // namespace morlain
