#pragma once
// The toolkit's own report of an error escaping a widget's command: Qt must not
// see an exception leave a slot, so the command's caller catches it and says so.

#include <functional>
#include <string>

namespace tessivar {

// Calls `command`; an error escaping it is written to standard error, naming `widget`.
void run_command(const std::function<void()>& command, const std::string& widget);

}  // namespace tessivar
