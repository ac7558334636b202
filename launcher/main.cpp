/*
 * Parses the command line, then prints a text or runs the job or the window, and turns the result
 * into the exit status. Exceptions of the chosen mode end in stop_with, so its failures leave with
 * exit_not_written.
 */
#include "command_line.hpp"
#include "exit_status.hpp"
#include "headless_run.hpp"
#include "window_run.hpp"

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/program_start.hpp>

#include <iostream>
#include <string>

namespace {

// Tells why the program stops: a malformed command line on the console, with the usage; anything
// else as the system shows a failure.
int stop_with(const std::string& text, bool usage_wrong)
{
    // The usage helps only against a mistyped command line, so other failures go without it.
    if (usage_wrong)
        std::cerr << "parvendo: " << text << '\n' << launcher::usage();
    else
        tessivar::show_failure("parvendo: " + text);
    return launcher::exit_not_written;
}

}  // namespace

int main(int argc, char** argv)
{
    // Made outside the try block, so it still exists while the handlers print.
    const tessivar::Utf8Console console;
    try {
        const launcher::CommandLine command = launcher::parse_command_line(tessivar::utf8_arguments(argc, argv));
        switch (command.mode) {
        case launcher::Mode::help:
            std::cout << launcher::help();
            return 0;
        case launcher::Mode::version:
            std::cout << "parvendo " PARVENDO_VERSION "\n";
            return 0;
        case launcher::Mode::run:
            return launcher::run_headless(command.start);
        case launcher::Mode::window:
            tessivar::leave_console_of_own();
            return launcher::run_window();
        }
    } catch (const tessivar::Error& error) {
        return stop_with(error.what(), error.kind() == tessivar::ErrorKind::bad_command_line);
    } catch (const std::exception& error) {
        return stop_with(error.what(), false);
    }
    // Reached only if the mode matches no case, since each case returns.
    return launcher::exit_not_written;
}
