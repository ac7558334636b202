#include <engine/core/diagnostics.hpp>

#include <iostream>
#include <mutex>
#include <utility>

namespace morlain {
namespace {

std::mutex output_mutex;

// Where this thread's lines go besides, or instead of, the standard output.
struct ThreadRoute {
    std::string* capture = nullptr;  // the lines of the capture living on the thread, if any
    DiagnosticSink* sink = nullptr;  // the sink attached on the thread, if any
};

thread_local ThreadRoute route;

}  // namespace

void print_diagnostics(std::string_view lines)
{
    {
        std::lock_guard lock(output_mutex);
        std::cout << lines << std::flush;
    }
    if (route.sink != nullptr && !lines.empty())
        route.sink->take_lines(lines.ends_with('\n') ? lines.substr(0, lines.size() - 1) : lines);
}

void diagnostic(std::string_view line)
{
    if (route.capture != nullptr) {
        route.capture->append(line);
        route.capture->push_back('\n');
        return;
    }
    {
        std::lock_guard lock(output_mutex);
        std::cout << line << '\n' << std::flush;
    }
    if (route.sink != nullptr)
        route.sink->take_lines(line);
}

DiagnosticCapture::DiagnosticCapture() : outer_(std::exchange(route.capture, &lines_)) {}

DiagnosticCapture::~DiagnosticCapture() { route.capture = outer_; }

std::string DiagnosticCapture::take() { return std::exchange(lines_, {}); }

DiagnosticSinkAttachment::DiagnosticSinkAttachment(DiagnosticSink& sink) : outer_(std::exchange(route.sink, &sink)) {}

DiagnosticSinkAttachment::~DiagnosticSinkAttachment() { route.sink = outer_; }

}  // namespace morlain
