#pragma once
// Error wrapping for event handlers: a wrapped handler never lets an error
// escape; what escapes is logged on standard error instead.

#include <functional>
#include <string>

namespace tessivar {

class Try_Except_Model {
public:
    // A handler that calls `function` and logs any error escaping it, prefixed by `name`.
    std::function<void()> try_except_log(std::function<void()> function, std::string name = {}) const;
};

// Calls `function`; an error escaping it is logged by log_current_exception under `name`.
void call_logging_errors(const std::function<void()>& function, const std::string& name);

// Logs the error in flight (call only inside a catch block) as "name: text".
void log_current_exception(const std::string& name);

}  // namespace tessivar
