#pragma once
// Diagnostic lines for the developer, on the standard output; never shown to the user.

#include <string_view>

namespace morlain {

// Writes `line` and a line end to the standard output, whole, and flushes it.
void diagnostic(std::string_view line);

}  // namespace morlain
