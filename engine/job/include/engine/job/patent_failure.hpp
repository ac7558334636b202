#pragma once
// A failed patent's error, told apart for the job's outcome by the error's own kind.

#include <channel/job_outcome.hpp>

#include <exception>
#include <string>

namespace morlain {

// The outcome's entry for `number` failing with `error`: its kind, read from a tessivar::Error's kind
// (out_of_memory for std::bad_alloc, other for any other exception), its text, and the HTTP status
// and attempts the error tells of.
channel::PatentFailure patent_failure(const std::string& number, const std::exception_ptr& error);

}  // namespace morlain
