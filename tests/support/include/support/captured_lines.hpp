#pragma once
// The diagnostic lines a stage writes, captured from the standard output.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace support {

// What an action wrote and what it threw.
struct Captured {
    std::vector<std::string> lines;
    std::exception_ptr error;

    // Whether what was thrown is an `Error`.
    template <typename Error>
    bool threw() const
    {
        if (!error)
            return false;
        try {
            std::rethrow_exception(error);
        } catch (const Error&) {
            return true;
        } catch (...) {
            return false;
        }
    }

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
