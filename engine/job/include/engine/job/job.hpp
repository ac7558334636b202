#pragma once
// One job: a start-data record in, one report, a progress message and a step
// on "job_progress" per patent out, always ending with the job's outcome and
// the completion marker.

#include <channel/channel.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace morlain {

// What a job takes from outside itself.
struct JobEnvironment {
    std::filesystem::path install_root;                    // the report, the default list and the data folders
    std::filesystem::path default_template;                // used when the record names no template
    std::string gpss_origin;                               // scheme, host and port of GPSS
    std::function<std::chrono::year_month_day()> today;   // the report date
    // The moment the report is finished, for its document properties.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

// The settings of this run: the environment's root and origin, the template
// shipped beside the engine, the local calendar and the system clock.
JobEnvironment current_environment();

// The parts of the channel a job uses.
struct JobChannel {
    channel::Queue& progress;  // "get_receipt": the messages the window shows
    channel::Queue& steps;     // "job_progress": where the job is, as channel::JobProgress
    channel::Queue& results;   // "job_result": the job's outcome
    channel::Event& stop_job;  // "stop_job": stop after the patent in hand
};

// The job's parts of the two dictionaries.
JobChannel job_channel_of(channel::Queues& queues, channel::Events& events);

// Runs one job; every failure reaches the progress queue, and the job ends as end_job says. Before
// each patent it looks at "stop_job": once that is set, no further patent begins, the rest are
// recorded as stopped, and the report is finished with the patents done. Once it holds the install
// root, the job keeps its log (job_log.hpp) beside its report, or in the install root when its
// report folder cannot be used, and names it in its outcome.
void run_job(const channel::Record& start_record, const JobChannel& job_channel, const JobEnvironment& environment);

// The end of every job: "stop_job" cleared, `outcome` on the results queue, then the completion
// marker on the progress queue.
void end_job(const JobChannel& job_channel, channel::JobOutcome outcome);

}  // namespace morlain
