/*
 * Reads the clock once and returns the local calendar date.
 */
#include <engine/report/report_date.hpp>

#include <engine/core/local_time.hpp>

#include <ctime>

namespace morlain {

std::chrono::year_month_day local_today()
{
    const std::tm local = local_time(std::time(nullptr));
    // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace morlain
