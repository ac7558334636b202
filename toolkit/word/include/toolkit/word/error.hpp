#pragma once
// The one error type of the word-document toolkit: a template that cannot be
// opened, a report that cannot be written, a style or picture that is wrong.

#include <stdexcept>
#include <string>
#include <utility>

namespace tessivar {

// Raised with a user-facing text (Traditional Chinese) that names the file and the reason.
class DocxError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    DocxError(const std::string& text, std::string reason) : std::runtime_error(text), reason_(std::move(reason)) {}
    // Why it failed, without the file's name; the whole text when no reason was given apart.
    std::string reason() const { return reason_.empty() ? what() : reason_; }

private:
    std::string reason_;
};

}  // namespace tessivar
