/*
 * Turns errors that escape a handler into one line on standard error. try_except_log builds a
 * handler around call_logging_errors, which catches everything and leaves the wording to
 * log_current_exception.
 */
#include <toolkit/errors/try_except_model.hpp>

#include <exception>
#include <iostream>
#include <utility>

namespace tessivar {

void log_current_exception(const std::string& name)
{
    std::string text;
    try {
        // Rethrows the error in flight to learn its type; with none in flight this would end the
        // program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = "unknown error";
    }
    std::cerr << (name.empty() ? std::string("handler") : name) << ": " << text << std::endl;
}

void call_logging_errors(const std::function<void()>& function, const std::string& name)
{
    try {
        function();
    } catch (...) {
        log_current_exception(name);
    }
}

std::function<void()> Try_Except_Model::try_except_log(std::function<void()> function, std::string name) const
{
    // The closure owns the function and the name and does not capture `this`, so it may outlive
    // the model.
    return [function = std::move(function), name = std::move(name)] { call_logging_errors(function, name); };
}

}  // namespace tessivar
