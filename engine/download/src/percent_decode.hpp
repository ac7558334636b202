#pragma once
// Percent-decoding of an address.

#include <string>
#include <string_view>

namespace morlain {

// Every %XX of `address` becomes its byte and the bytes are read as UTF-8, a broken sequence
// becoming U+FFFD; a "%" without two hexadecimal digits and a "+" stay as they are.
std::string percent_decoded(std::string_view address);

}  // namespace morlain
