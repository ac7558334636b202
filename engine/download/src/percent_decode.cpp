/*
 * Turns escapes into raw bytes first and reads the whole as UTF-8 only at the end, because one
 * character may be spread over several escapes.
 */
#include "percent_decode.hpp"

#include "engine/core/utf8.hpp"

namespace morlain {

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percent_decoded(std::string_view address)
{
    std::string bytes;
    bytes.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size() && hex_value(address[i + 1]) >= 0 &&
            hex_value(address[i + 2]) >= 0) {
            // For "%2F" this gives 2 * 16 + 15 = 47, the byte of "/".
            bytes += static_cast<char>(hex_value(address[i + 1]) * 16 + hex_value(address[i + 2]));
            i += 2;
        } else {
            bytes += address[i];
        }
    }
    return utf8::with_replacements(bytes);
}

}  // namespace morlain
