#pragma once
// One job: a start-data record in, one report and a progress message per
// patent out, always ending with the job's outcome and the completion marker.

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
};

// The settings of this run: the environment's root and origin, the template
// shipped beside the engine, the local clock.
JobEnvironment current_environment();

// Where a job reports: the progress messages the window shows, and its outcome.
struct JobReports {
    channel::Queue& progress;  // "get_receipt"
    channel::Queue& results;   // "job_result"
};

// Runs one job; every failure reaches the progress queue, and the job ends as end_job says.
void run_job(const channel::Record& start_record, const JobReports& reports, const JobEnvironment& environment);

// The end of every job: `outcome` on the results queue, then the completion marker on the progress queue.
void end_job(const JobReports& reports, channel::JobOutcome outcome);

}  // namespace morlain
