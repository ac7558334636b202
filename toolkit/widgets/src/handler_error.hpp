#pragma once
// Qt must not see an exception leave a slot: a widget runs its command through the
// errors library, which logs what escapes on standard error, naming the widget.

#include <toolkit/errors/try_except_model.hpp>

#include <functional>
#include <string>

namespace tessivar {

// Calls `command`; an error escaping it is logged as "error in the command of `widget`: text".
inline void run_command(const std::function<void()>& command, const std::string& widget)
{
    call_logging_errors(command, "error in the command of " + widget);
}

}  // namespace tessivar
