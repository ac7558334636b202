#include <tessivar/try_except_model.hpp>

#include <exception>
#include <iostream>
#include <utility>

namespace tessivar {

void log_current_exception(const std::string& name)
{
    std::string text;
    try {
        throw;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = "unknown error";
    }
    std::cerr << (name.empty() ? std::string("handler") : name) << ": " << text << std::endl;
}

std::function<void()> Try_Except_Model::try_except_log(std::function<void()> function, std::string name) const
{
    return [function = std::move(function), name = std::move(name)] {
        try {
            function();
        } catch (...) {
            log_current_exception(name);
        }
    };
}

}  // namespace tessivar
