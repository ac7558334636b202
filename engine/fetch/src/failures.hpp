#pragma once
// Which error a failed transfer ends in, its text, and whether it is worth another attempt.

#include <curl/curl.h>

#include "engine/fetch/errors.hpp"

#include <string>

namespace morlain::http::detail {

// Whether `code`, once the final headers are in, means the body stopped coming.
bool breaks_body(CURLcode code);

// What a failed request's `code` says kept the answer away: no_connection, timed_out or request_failed.
tessivar::ErrorKind request_cause(CURLcode code);

// The body-read error's one-line text: what broke, and the final address.
std::string body_break_text(CURL* handle, CURLcode code, const std::string& reason);

// Whether a final answer of `status` is worth asking for again: throttled, or the server or its
// gateway away for a while. Never another 4xx, never 500.
bool is_passing_status(long status);

// Whether a request that failed with `code` before its headers were complete is worth making
// again: the connection refused or reset, nothing answered, a time-out.
bool is_passing_failure(CURLcode code);

// How a retry's diagnostic line names a passing status: "HTTP 503".
std::string status_reason(long status);

// How a retry's diagnostic line names a passing failure of `code`, the body broken off or not.
std::string failure_reason(CURLcode code, bool body_broke);

}  // namespace morlain::http::detail
