#pragma once
// The PDF token: the numeric path segment of GPSS's drawing and PDF
// addresses that the specification PDF's address is built from.

#include <optional>
#include <string>
#include <string_view>

namespace morlain {

// The first five characters after the first "/gpssbkmusr/" of a drawing address, up to a
// second "/gpssbkmusr/" (fewer when shorter); none when the address has no "/gpssbkmusr/".
std::optional<std::string> token_of_drawing_address(std::string_view drawing_url);

// The last five characters of the viewer's answer before its first "/pdf/" (of the whole text
// when it has none; fewer when shorter).
std::string token_of_viewer_text(std::string_view text);

// Whether `token` reads as a whole decimal number: ASCII blanks around it, one leading sign,
// ASCII digits with single underscores between them allowed, as Python's int() reads a text.
bool is_whole_number(std::string_view token);

}  // namespace morlain
