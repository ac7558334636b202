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

// What else takes the diagnostic lines that reach the standard output, such as a job's log.
class DiagnosticSink {
public:
    // Lines as they went to the standard output in one piece, without the last one's line end.
    virtual void take_lines(std::string_view lines) = 0;

protected:
    ~DiagnosticSink() = default;
};

// While it lives, every line that diagnostic() or print_diagnostics() writes to the standard
// output from the calling thread also goes to `sink`, in the same order; a line captured on
// another thread reaches it when it is printed here. Attachments nest: the inner one's sink
// takes the lines until it ends.
class DiagnosticSinkAttachment {
public:
    explicit DiagnosticSinkAttachment(DiagnosticSink& sink);
    ~DiagnosticSinkAttachment();
    DiagnosticSinkAttachment(const DiagnosticSinkAttachment&) = delete;
    DiagnosticSinkAttachment& operator=(const DiagnosticSinkAttachment&) = delete;

private:
    DiagnosticSink* outer_;  // the sink this one hides, if any
};

}  // namespace morlain
