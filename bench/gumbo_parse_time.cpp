/*
 * Adds up this thread's CPU clock around each parse of the leading pages and divides by their
 * number, so time the thread spends waiting or descheduled does not count.
 */
#include "gumbo_parse_time.hpp"

#include <gumbo.h>

#include <ctime>
#include <stdexcept>

namespace bench {

namespace {

double thread_cpu_seconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        throw std::runtime_error("cannot read this thread's CPU time");
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double gumbo_parse_seconds_per_page(const std::vector<std::string>& pages, std::size_t count)
{
    // A zero count would end in a division by zero, and one above pages.size() would index past
    // the end of the vector.
    if (count == 0 || count > pages.size())
        throw std::invalid_argument("gumbo_parse_seconds_per_page: no such pages");
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    double parsing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& page = pages[i];
        const double start = thread_cpu_seconds();
        GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
        parsing += thread_cpu_seconds() - start;
        gumbo_destroy_output(&options, output);
    }
    return parsing / static_cast<double>(count);
}

}  // namespace bench
