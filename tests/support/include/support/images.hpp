#pragma once
// Real image files of a given pixel size, written by stb_image_write.

#include <cstdint>
#include <filesystem>

namespace support {

enum class ImageFormat { png, jpeg, bmp };

// Writes a `width` × `height` image with a simple pattern; throws std::runtime_error on failure.
void write_image(const std::filesystem::path& path, int width, int height, ImageFormat format = ImageFormat::png);

// Writes a white `width` × `height` PNG of one bit a pixel, deflated row by row, so that a picture of
// a billion pixels takes a few hundred kilobytes and never its pixels in memory, as a decompression
// bomb does; throws std::runtime_error on failure.
void write_blank_bilevel_png(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height);

}  // namespace support
