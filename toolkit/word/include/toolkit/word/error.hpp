#pragma once
// The one error type of the word-document toolkit: a template that cannot be
// opened, a report that cannot be written, a style or picture that is wrong.

#include <toolkit/errors/error.hpp>

#include <string>
#include <utility>

namespace tessivar {

// Raised with a user-facing text (Traditional Chinese) that names the file and the reason, of kind
// document_failed; the file and the reason without it go in `facts` where the text names a file.
class DocxError : public Error {
public:
    explicit DocxError(const std::string& text, ErrorFacts facts = {})
        : Error(ErrorKind::document_failed, text, std::move(facts))
    {
    }
};

}  // namespace tessivar
