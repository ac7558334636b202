#pragma once
// `parvendo`'s command line: the window, one headless job, help or the version.
// One table of options drives both the parser and the help, so they cannot drift.

#include <channel/start_data.hpp>

#include <string>
#include <vector>

namespace launcher {

enum class Mode { window, run, help, version };

struct CommandLine {
    Mode mode = Mode::window;
    channel::StartData start;  // for Mode::run: the defaults of a fresh window, changed by the options
};

// Parses the arguments after the program name; throws tessivar::Error of kind bad_command_line,
// its text the one-line error, for an unknown, repeated or contradictory option, a missing value,
// or a bad ratio.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The short usage shown after an error, several lines.
std::string usage();

// The whole help: the commands, every option with its meaning and default,
// the settings variables and the exit statuses.
std::string help();

}  // namespace launcher
