#include "command_line.hpp"
#include "exit_status.hpp"
#include "headless_run.hpp"
#include "window_run.hpp"

#include <toolkit/platform/program_start.hpp>

#include <iostream>

int main(int argc, char** argv)
{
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
    } catch (const launcher::UsageError& error) {
        std::cerr << "parvendo: " << error.what() << '\n' << launcher::usage();
        return launcher::exit_not_written;
    } catch (const std::exception& error) {
        tessivar::show_failure(std::string("parvendo: ") + error.what());
        return launcher::exit_not_written;
    }
    return launcher::exit_not_written;
}
