/*
 * Packs a text into a gzip stream in memory, in one call to zlib.
 */
#include <support/gzip.hpp>

#include <zlib.h>

#include <stdexcept>

namespace support {

std::string gzip(const std::string& text)
{
    z_stream stream{};
    // Adding 16 to the window bits of 15 asks zlib for a gzip header and trailer instead of its
    // own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2 failed");
    // deflateBound is an upper limit, so a single Z_FINISH call has room enough; the string is cut
    // to total_out afterwards.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    // Tested after deflateEnd, so that the stream is released before the throw.
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib: deflate did not finish");
    return packed;
}

}  // namespace support
