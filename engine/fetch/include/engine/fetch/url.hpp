#pragma once
// Addresses.

#include <string>
#include <string_view>

namespace morlain::http {

// `reference` resolved against the absolute address `base` by the rules of RFC 3986, with characters
// not allowed in an address percent-encoded; an absolute reference libcurl cannot parse (data:,
// javascript:) comes back unchanged. Throws std::runtime_error naming both when neither rule applies.
std::string resolve_url(const std::string& base, const std::string& reference);

// `url` with every byte that may not stand in an address (blanks and other controls, bytes past
// ASCII, and " < > \ ^ ` { | }) percent-encoded, as a browser sends it; "%" escapes stay as written.
std::string escaped_url(std::string_view url);

// `text` with every byte outside RFC 3986's unreserved set (ALPHA DIGIT - . _ ~) percent-encoded,
// so that it stands in a query or a path as data and never as a delimiter or an escape.
std::string percent_encoded(std::string_view text);

}  // namespace morlain::http
