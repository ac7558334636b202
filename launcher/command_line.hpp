#pragma once
// `parvendo`'s command line: the window, one headless job, or help.

#include <morlain/start_data.hpp>

#include <string>
#include <vector>

namespace launcher {

enum class Mode { window, run, help, version };

struct CommandLine {
    Mode mode = Mode::window;
    morlain::StartData start;  // for Mode::run: the defaults of a fresh window, changed by the options
};

// Thrown for a malformed command line; its text is the one-line error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The start data a fresh window would send: ratio 1, "標楷體", "Calibri", PDFs on, default paths.
morlain::StartData default_start_data();

// Parses the arguments after the program name; throws UsageError.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The usage text, several lines.
std::string usage();

}  // namespace launcher
