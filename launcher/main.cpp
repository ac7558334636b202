#include "command_line.hpp"
#include "exit_status.hpp"
#include "headless_run.hpp"
#include "window_run.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    try {
        const launcher::CommandLine command =
            launcher::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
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
            return launcher::run_window();
        }
    } catch (const launcher::UsageError& error) {
        std::cerr << "parvendo: " << error.what() << '\n' << launcher::usage();
        return launcher::exit_not_written;
    } catch (const std::exception& error) {
        std::cerr << "parvendo: " << error.what() << '\n';
        return launcher::exit_not_written;
    }
    return launcher::exit_not_written;
}
