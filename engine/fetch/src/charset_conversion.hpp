#pragma once
// Bytes of a named legacy charset to UTF-8 by the platform's own converter: iconv on POSIX
// (charset_conversion_iconv.cpp), the system's code pages on Windows
// (charset_conversion_windows.cpp). Which charset the bytes are in is decode.cpp's to decide.

#include <optional>
#include <string>
#include <string_view>

namespace morlain::http::detail {

// `bytes` in `charset` (uchardet's name for it, or CP950, CP932, GB18030 or WINDOWS-1252 for the
// superset decode.cpp reads it as) as UTF-8. A byte where conversion stops, because no character
// of the charset starts there or the one that does is cut short at the end, becomes U+FFFD, and
// conversion goes on at the next byte; a whole character that the platform tells but cannot read
// (EUC-JP's JIS X 0212 on Windows) is one U+FFFD. None when this platform has no converter for
// the charset.
std::optional<std::string> converted_to_utf8(std::string_view bytes, const std::string& charset);

}  // namespace morlain::http::detail
