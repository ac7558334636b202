#pragma once
// The diagnostic lines a stage writes, captured from the standard output.

#include <support/error_kind.hpp>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace support {

// What an action wrote and what it threw.
struct Captured {
    std::vector<std::string> lines;
    std::exception_ptr error;

    // The kind of the toolkit's error that was thrown; none when nothing or another exception was.
    std::optional<tessivar::ErrorKind> error_kind() const { return kind_of(error); }

    // The text of what was thrown, or "" when nothing was.
    std::string error_text() const
    {
        if (!error)
            return "";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            return thrown.what();
        } catch (...) {
            return "(not a std::exception)";
        }
    }
};

// Runs `action` with the standard output captured; the capture ends also when it throws.
template <typename Action>
Captured capture_lines(Action&& action)
{
    testing::internal::CaptureStdout();
    Captured captured;
    try {
        action();
    } catch (...) {
        captured.error = std::current_exception();
    }
    const std::string output = testing::internal::GetCapturedStdout();
    std::size_t start = 0;
    for (std::size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
        captured.lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    if (start < output.size())
        captured.lines.push_back(output.substr(start));
    return captured;
}

}  // namespace support
