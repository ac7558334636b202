/*
 * Keeps exceptions out of Qt's event loop by running handlers inside a catch-all that logs them.
 */
#include <toolkit/widgets/handler_error.hpp>

#include <exception>
#include <iostream>
#include <utility>

namespace tessivar {

void log_current_exception(std::string_view name)
{
    std::string text;
    try {
        // Rethrowing reveals the exception's type; with none in flight it would end the program.
        throw;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = "unknown error";
    }
    std::cerr << name << ": " << text << std::endl;
}

void call_logging_errors(const std::function<void()>& handler, std::string_view name)
{
    try {
        // An empty handler throws std::bad_function_call, which is logged too.
        handler();
    } catch (...) {
        log_current_exception(name);
    }
}

std::function<void()> logging_errors(std::function<void()> handler, std::string name)
{
    return [handler = std::move(handler), name = std::move(name)] { call_logging_errors(handler, name); };
}

}  // namespace tessivar
