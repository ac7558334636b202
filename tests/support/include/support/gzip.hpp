#pragma once
// Bodies sent with the gzip content coding, as a server that compresses its answers sends them.

#include <string>

namespace support {

// `text` compressed in the gzip format; throws std::runtime_error when zlib fails.
std::string gzip(const std::string& text);

}  // namespace support
