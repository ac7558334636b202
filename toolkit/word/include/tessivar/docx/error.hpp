#pragma once
// The one error type of the word-document toolkit: a template that cannot be
// opened, a report that cannot be written, a style or picture that is wrong.

#include <stdexcept>

namespace tessivar {

// Raised with a user-facing text (Traditional Chinese) that names the file and the reason.
class DocxError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace tessivar
