#pragma once
// `parvendo`'s exit statuses, taken from the engine's outcome of the job.

#include <channel/job_outcome.hpp>

#include <optional>

namespace launcher {

inline constexpr int exit_all_done = 0;
inline constexpr int exit_some_failed = 1;
inline constexpr int exit_not_written = 2;

struct ExitStatusMeaning {
    int status;
    const char* meaning;
};

// Every status with what it tells the user, in order.
inline constexpr ExitStatusMeaning exit_status_meanings[] = {
    {exit_all_done, "the report was written, and every patent and every requested PDF arrived"},
    {exit_some_failed, "the report was written, but some patent failed or a requested PDF was not saved"},
    {exit_not_written, "bad arguments, an unreadable list or template, a report folder that cannot be used, or no report written"},
};

// The status `outcome` calls for; no outcome at all means no report.
int exit_status(const std::optional<channel::JobOutcome>& outcome);

}  // namespace launcher
