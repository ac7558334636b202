#pragma once
// One job: a start-data record in, one report and a progress message per
// patent out, always ending with the completion marker.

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

// Runs one job; every outcome, failures included, reaches `progress`.
void run_job(const channel::Record& start_record, channel::Queue& progress, const JobEnvironment& environment);

}  // namespace morlain
