/*
 * Makes image files for tests in two ways. One fills an RGB buffer with a colour gradient and lets
 * stb write it in the chosen format. The other puts a white one-bit PNG together chunk by chunk,
 * compressing row after row from one reused buffer, so that very large dimensions never need the
 * whole image in memory.
 */
#include <support/images.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <stb_image_write.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace support {
namespace {

// Highest byte first, as PNG wants its numbers: 258 becomes the bytes 0, 0, 1, 2.
void append_big_endian(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG chunk: its length, type, data and the CRC of type and data.
void append_chunk(std::string& png, std::string_view type, std::string_view data)
{
    // The length counts the data alone, while the CRC covers type and data; IEND, without data,
    // has length 0 but still a CRC.
    append_big_endian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type).append(data);
    png += typed;
    append_big_endian(png, static_cast<std::uint32_t>(
                               crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// The zlib stream of `height` rows, each a filter byte of 0 and `row_bytes` white bytes.
std::string deflated_rows(std::uint32_t row_bytes, std::uint32_t height)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    std::string row(row_bytes + 1, '\xFF');
    row[0] = '\0';
    std::string deflated;
    std::vector<unsigned char> out(64 * 1024);
    // One round more than there are rows: the last, at y == height, has no input and only finishes
    // the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        // deflate moves next_in forward and counts avail_in down, so both are set anew for each
        // row although the bytes are the same.
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int result = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // What deflate produced is the buffer's size less the room left. A full buffer may
            // mean that more is waiting, so the loop runs again; in the last round it runs until
            // the stream has ended.
            deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return deflated;
}

}  // namespace

void write_image(const std::filesystem::path& path, int width, int height, ImageFormat format)
{
    // Widened before multiplying, so that the size is not computed in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // Red runs from 40 at the left edge to 220 at the right, and green below from 90 at
            // the top to 210 at the bottom. The divisor of 1 keeps an image one pixel wide or high
            // from dividing by zero.
            pixel[0] = static_cast<unsigned char>(40 + (x * 180) / (width > 1 ? width - 1 : 1));
            pixel[1] = static_cast<unsigned char>(90 + (y * 120) / (height > 1 ? height - 1 : 1));
            pixel[2] = 200;
        }
    const std::string name = tessivar::utf8_of(path);
    int written = 0;
    switch (format) {
    case ImageFormat::png:
        written = stbi_write_png(name.c_str(), width, height, 3, pixels.data(), width * 3);
        break;
    case ImageFormat::jpeg:
        written = stbi_write_jpg(name.c_str(), width, height, 3, pixels.data(), 90);
        break;
    case ImageFormat::bmp:
        written = stbi_write_bmp(name.c_str(), width, height, 3, pixels.data());
        break;
    }
    // The stb writers return 0 on failure, which is also the starting value.
    if (!written)
        throw std::runtime_error("cannot write the image " + name);
}

void write_blank_bilevel_png(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    append_big_endian(header, width);
    append_big_endian(header, height);
    // The explicit count of 5 keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, greyscale, deflate, no filter method, not interlaced
    append_chunk(png, "IHDR", header);
    // Eight pixels share a byte and a row is rounded up to whole bytes: a width of 10 gives 17 / 8
    // = 2.
    append_chunk(png, "IDAT", deflated_rows((width + 7) / 8, height));
    append_chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    if (!file.write(png.data(), static_cast<std::streamsize>(png.size())))
        throw std::runtime_error("cannot write the image " + tessivar::utf8_of(path));
}

}  // namespace support
