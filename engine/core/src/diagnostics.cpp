#include <engine/core/diagnostics.hpp>

#include <iostream>
#include <mutex>
#include <utility>

namespace morlain {
namespace {

std::mutex output_mutex;
// Where this thread's lines go while a capture lives on it.
thread_local std::string* active_lines = nullptr;

}  // namespace

void print_diagnostics(std::string_view lines)
{
    std::lock_guard lock(output_mutex);
    std::cout << lines << std::flush;
}

void diagnostic(std::string_view line)
{
    if (active_lines != nullptr) {
        active_lines->append(line);
        active_lines->push_back('\n');
        return;
    }
    std::lock_guard lock(output_mutex);
    std::cout << line << '\n' << std::flush;
}

DiagnosticCapture::DiagnosticCapture() : outer_(std::exchange(active_lines, &lines_)) {}

DiagnosticCapture::~DiagnosticCapture() { active_lines = outer_; }

std::string DiagnosticCapture::take() { return std::exchange(lines_, {}); }

}  // namespace morlain
