#include "handler_error.hpp"

#include <exception>
#include <iostream>

namespace tessivar {

void run_command(const std::function<void()>& command, const std::string& widget)
{
    try {
        command();
    } catch (const std::exception& error) {
        std::cerr << "error in the command of " << widget << ": " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "error in the command of " << widget << ": unknown error" << std::endl;
    }
}

}  // namespace tessivar
