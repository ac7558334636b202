/*
 * Runs the work inside the calling process and fills in the outcome as if a child had exited, with
 * code 1 and the message when the work threw. A crash of the work therefore takes the caller down
 * too.
 */
#include <support/child_process.hpp>

#include <windows.h>
#include <psapi.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace support {
namespace {

long peak_working_set_kib()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        throw std::runtime_error("GetProcessMemoryInfo failed with error " + std::to_string(GetLastError()));
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace

std::string ChildOutcome::describe() const
{
    return exit_code == 0 ? "returned" : "threw";
}

ChildOutcome run_in_child(const std::function<std::string()>& work)
{
    ChildOutcome outcome;
    outcome.exited = true;
    try {
        outcome.output = work();
    } catch (const std::exception& error) {
        outcome.exit_code = 1;
        outcome.output = error.what();
    } catch (...) {
        outcome.exit_code = 1;
        outcome.output = "an exception that is no std::exception";
    }
    // The peak covers the process since its start, so work that stays below an earlier peak leaves
    // the figure unchanged.
    outcome.peak_rss_kib = peak_working_set_kib();
    return outcome;
}

}  // namespace support
