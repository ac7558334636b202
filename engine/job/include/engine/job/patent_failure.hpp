#pragma once
// A failed patent's error, told apart for the job's outcome.

#include <channel/job_outcome.hpp>

#include <exception>
#include <string>

namespace morlain {

// The outcome's entry for `number` failing with `error`: its kind, its text and any HTTP status.
channel::PatentFailure patent_failure(const std::string& number, const std::exception& error);

}  // namespace morlain
