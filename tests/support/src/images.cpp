#include <support/images.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <stb_image_write.h>

#include <stdexcept>
#include <vector>

namespace support {

void write_image(const std::filesystem::path& path, int width, int height, ImageFormat format)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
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
    if (!written)
        throw std::runtime_error("cannot write the image " + name);
}

}  // namespace support
