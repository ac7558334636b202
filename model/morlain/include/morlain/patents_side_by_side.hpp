#pragma once
// The patents of a job fetched several at once: up to `fetchers` patents'
// network stages run beside each other, each fetcher over its own connections
// (libcurl's shared connection cache may not serve two threads at once), while
// the tables, the text files, the progress messages and the diagnostic lines
// come in list order, exactly as a run one patent after another gives them.

#include <morlain/patent_steps.hpp>

#include <cstddef>

namespace morlain {

// Runs every patent of the job's list with `fetchers` (2 or more) fetching at once.
void run_patents_side_by_side(JobState& job, std::size_t fetchers);

}  // namespace morlain
