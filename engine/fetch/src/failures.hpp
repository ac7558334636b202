#pragma once
// Which error a failed transfer ends in, its text, and whether it is worth another attempt.

#include <curl/curl.h>

#include "engine/fetch/errors.hpp"

#include <chrono>
#include <string>

namespace morlain::http::detail {

// Whether `code`, once the final headers are in, means the body stopped coming.
bool breaks_body(CURLcode code);

// The kind of the body-read error of `code`: too_slow when the low-speed rule or the total time
// ended the body, else body_cut_off.
tessivar::ErrorKind body_break_kind(CURLcode code);

// A transfer's low-speed rule and total time.
struct SpeedRule {
    long bytes_per_second;
    std::chrono::seconds window;
    std::chrono::milliseconds total_time;
};

// Whether an attempt that timed out after `lasted` stalled soon after it began, within twice the
// low-speed window of `rule`: worth another attempt. One that trickled on for longer before it
// was given up would cost as long again, and is not.
bool stalled_quickly(std::chrono::steady_clock::duration lasted, const SpeedRule& rule);

// What a failed request's `code` says kept the answer away, the final headers `headers_in` or not:
// no_connection, timed_out, headers_too_large, protocol_fault, tls_failed or request_failed.
tessivar::ErrorKind request_cause(CURLcode code, bool headers_in);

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
