#pragma once
// Page bytes to text.

#include <string>
#include <string_view>

namespace morlain::http {

// The bytes as UTF-8: valid UTF-8 stays as it is; otherwise the charset is detected from the bytes
// alone (never from headers) and converted, each byte that does not convert becoming U+FFFD.
// Never throws; non-empty input never gives empty output.
std::string decode_text(std::string_view bytes);

}  // namespace morlain::http
