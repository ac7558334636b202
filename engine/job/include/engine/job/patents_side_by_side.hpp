#pragma once
// The patents of a job fetched several at once: up to `fetchers` patents'
// network stages run beside each other, each fetcher over its own connections
// (libcurl's shared connection cache may not serve two threads at once), while
// the tables, the text files, the progress messages and the diagnostic lines
// come in list order, exactly as a run one patent after another gives them.
// Once "stop_job" is set no further patent begins; those begun are finished into
// the report in list order, and the rest are recorded as stopped. So it is once the
// unreachable streak gives up, but the rest then fail unasked.

#include <engine/job/patent_steps.hpp>

#include <cstddef>

namespace morlain {

// Runs the patents of the job's list with `fetchers` (2 or more) fetching at once. A patent's
// started step goes on "job_progress" when its turn to go into the report comes, so the steps
// pair up in list order as they do one patent after another.
void run_patents_side_by_side(JobState& job, std::size_t fetchers);

}  // namespace morlain
