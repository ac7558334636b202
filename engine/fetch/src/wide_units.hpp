#pragma once
// UTF-16 and UTF-32 bytes to UTF-8, in either byte order, on every platform: Windows' own
// conversion has neither UTF-32 nor big-endian UTF-16.

#include <cstddef>
#include <string>
#include <string_view>

namespace morlain::http::detail {

enum class ByteOrder { little_endian, big_endian };

// `bytes` read as code units of `unit_size` bytes (2 for UTF-16, 4 for UTF-32) in `order`, as
// UTF-8. Each unit that is no character becomes one U+FFFD and the next unit is read afresh: an
// unpaired surrogate, a UTF-32 value past U+10FFFF or in the surrogate range, and the last unit
// when it is cut short. A byte order mark is read as U+FEFF like any other unit.
std::string utf8_of_wide_units(std::string_view bytes, std::size_t unit_size, ByteOrder order);

}  // namespace morlain::http::detail
