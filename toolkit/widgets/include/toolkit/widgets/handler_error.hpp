#pragma once
// Qt must not see an exception leave a slot: the widgets and the window run their
// handlers through these, which log what escapes on standard error instead.

#include <functional>
#include <string>
#include <string_view>

namespace tessivar {

// Logs the error in flight as "name: text", its what() or "unknown error"; call it only inside a catch block.
void log_current_exception(std::string_view name);

// Calls `handler`; an error escaping it is logged by log_current_exception under `name`.
void call_logging_errors(const std::function<void()>& handler, std::string_view name);

// `handler` made to call_logging_errors under `name`, for a signal to call.
std::function<void()> logging_errors(std::function<void()> handler, std::string name);

}  // namespace tessivar
