#pragma once
// Runs a program as a child process and measures what it cost.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Measured {
    int exit_status = -1;     // -1 when the child did not exit normally
    double cpu_seconds = 0;   // user and system time of the child
    double peak_rss_mib = 0;  // the child's largest resident set
    double wall_seconds = 0;  // from start to the end of the wait
};

// `program arguments` with this process's environment and `settings` on top, standard input
// from /dev/null and its standard output and error into the two files; throws
// std::runtime_error when it cannot be started.
//
// Linux keeps a process's largest resident set across exec, so a child started straight from a
// process holding many pages would count them as its own peak. The child is therefore started
// by a fresh, small copy of this program, the measurer.
Measured run_measured(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& settings,
                      const std::filesystem::path& out, const std::filesystem::path& err);

// In the measurer that run_measured started: runs the program, reports the measurement, and
// gives main's exit status. Elsewhere: nullopt, before anything else is done.
std::optional<int> run_as_measurer(int argc, char** argv);

}  // namespace bench
