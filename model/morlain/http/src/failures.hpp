#pragma once
// Which error a failed transfer ends in, and its text.

#include <curl/curl.h>

#include "morlain/http/errors.hpp"

#include <string>

namespace morlain::http::detail {

// Whether `code`, once the final headers are in, means the body stopped coming.
bool breaks_body(CURLcode code);

// What a failed request's `code` says kept the answer away.
RequestError::Cause request_cause(CURLcode code);

// The body-read error's one-line text: what broke, and the final address.
std::string body_break_text(CURL* handle, CURLcode code, const std::string& reason);

}  // namespace morlain::http::detail
