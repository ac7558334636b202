#pragma once
// Diagnostic lines for the developer, on the standard output; never shown to the user.

#include <string>
#include <string_view>

namespace morlain {

// Writes `line` and a line end to the standard output, whole, and flushes it; while a
// DiagnosticCapture lives on the calling thread, the line goes to the capture instead.
void diagnostic(std::string_view line);

// Holds the diagnostic lines its thread writes while it lives, so that work done beside
// other work can print its lines later, in the order a sequential run would have.
class DiagnosticCapture {
public:
    DiagnosticCapture();
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    // The lines captured so far, each with its line end; the capture starts empty again.
    std::string take();

private:
    std::string lines_;
    std::string* outer_;  // the capture this one hides, if any
};

// Writes lines taken from a capture to the standard output as they stand, whole, and flushes them.
void print_diagnostics(std::string_view lines);

}  // namespace morlain
