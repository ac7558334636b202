#pragma once
// Page bytes to text.

#include <string>
#include <string_view>

namespace morlain::http {

// The bytes as UTF-8: valid UTF-8 stays as it is; otherwise the charset is detected from the bytes
// alone (never from headers) and converted, each byte (each code unit of UTF-16 and UTF-32,
// whose byte order mark is dropped) that does not convert becoming U+FFFD.
// Bytes of no known charset, and bytes that convert to nothing (a UTF-32 byte order mark alone),
// are read as UTF-8, each ill-formed piece becoming U+FFFD. Never throws; non-empty input never
// gives empty output.
std::string decode_text(std::string_view bytes);
// The same, taking the bytes over: well-formed UTF-8 comes back as the very string, uncopied.
std::string decode_text(std::string&& bytes);

}  // namespace morlain::http
