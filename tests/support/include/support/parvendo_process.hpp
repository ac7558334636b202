#pragma once
// Runs the real `parvendo` executable as a user at a terminal would.

#include <filesystem>
#include <string>

namespace support {

struct ParvendoOutcome {
    int status = -1;   // the exit status, -1 when the program did not exit normally
    std::string out;   // standard output: the diagnostic lines
    std::string err;   // standard error: the progress lines
};

// `executable <arguments>` (arguments already quoted for the shell) with `root`
// as its install root and `origin` as GPSS, no standard input; `environment`
// holds further NAME='value' settings for the program alone.
ParvendoOutcome run_parvendo(const std::filesystem::path& executable, const std::filesystem::path& root,
                             const std::string& arguments, const std::string& origin = "http://127.0.0.1:9",
                             const std::string& environment = "");

}  // namespace support
