#pragma once
// Real image files of a given pixel size, written by stb_image_write.

#include <filesystem>

namespace support {

enum class ImageFormat { png, jpeg, bmp };

// Writes a `width` × `height` image with a simple pattern; throws std::runtime_error on failure.
void write_image(const std::filesystem::path& path, int width, int height, ImageFormat format = ImageFormat::png);

}  // namespace support
