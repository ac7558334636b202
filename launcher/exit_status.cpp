/*
 * Reduces the engine's outcome of a job to the program's exit status.
 */
#include "exit_status.hpp"

namespace launcher {

int exit_status(const std::optional<channel::JobOutcome>& outcome)
{
    if (!outcome || !outcome->started || !outcome->list_read || !outcome->report_path)
        return exit_not_written;
    // The count matters beside the two lists: 10 patents with 4 succeeded and no failures still
    // give exit_some_failed.
    const bool all_arrived = outcome->failures.empty() && outcome->missing_pdfs.empty() &&
                             outcome->succeeded == outcome->patents;
    return all_arrived ? exit_all_done : exit_some_failed;
}

}  // namespace launcher
