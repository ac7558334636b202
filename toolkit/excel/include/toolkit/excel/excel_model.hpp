#pragma once
// The error of the spreadsheet toolkit: a workbook that cannot be read or written.

#include <stdexcept>
#include <string>
#include <utility>

namespace tessivar {

// A workbook that cannot be read or written; the text names the file and the reason.
class ExcelError : public std::runtime_error {
public:
    ExcelError(const std::string& text, std::string reason) : std::runtime_error(text), reason_(std::move(reason)) {}
    // Why the workbook could not be read or written, without the file's name.
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

}  // namespace tessivar
