/*
 * Reads a picture's pixel size through stb_image and works out the size at which it fits a box.
 * The three callbacks let stb_image pull bytes from an open ifstream, handed over as the user
 * pointer, so the picture is never loaded whole here.
 */
#include <engine/report/picture_fit.hpp>

#include <toolkit/platform/utf8_path.hpp>


#include <stb_image.h>

#include <fstream>
#include <stdexcept>

namespace morlain {
namespace {

int read_bytes(void* user, char* data, int size)
{
    // A read past the end comes back short, and gcount tells stb_image how many bytes really
    // arrived.
    auto& file = *static_cast<std::ifstream*>(user);
    file.read(data, size);
    return static_cast<int>(file.gcount());
}

void skip_bytes(void* user, int count)
{
    // stb_image may pass a negative count to step back, which a seek from the current position
    // covers.
    static_cast<std::ifstream*>(user)->seekg(count, std::ios::cur);
}

int at_end(void* user)
{
    return static_cast<std::ifstream*>(user)->peek() == std::ifstream::traits_type::eof();
}

}  // namespace

// Keeps the proportions and only ever shrinks: 1000 × 2000 in a 16.3 × 10.3 box becomes 16.3 ×
// 32.6 by width, then 5.15 × 10.3 by height. A size already inside the box is returned unchanged.
PictureSize fit_picture(double width, double height, double max_width, double max_height)
{
    while (width > max_width || height > max_height) {
        if (width > max_width) {
            height = height * max_width / width;
            width = max_width;
        }
        if (height > max_height) {
            width = width * max_height / height;
            height = max_height;
        }
    }
    return {width, height};
}

bool exceeds_drawing_budget(PictureSize pixels)
{
    // The product is taken in double, so large sides cannot overflow an int; a picture exactly at
    // the limit passes.
    return pixels.width * pixels.height > max_drawing_pixels;
}

PictureSize read_pixel_size(const std::filesystem::path& image)
{
    std::ifstream file(image, std::ios::binary);
    if (!file)
        throw std::runtime_error("無法開啟圖片 " + tessivar::utf8_of(image));
    const stbi_io_callbacks callbacks{read_bytes, skip_bytes, at_end};
    int width = 0;
    int height = 0;
    int components = 0;
    // Parses only as much as the dimensions need, without decoding the pixels.
    if (!stbi_info_from_callbacks(&callbacks, &file, &width, &height, &components))
        throw std::runtime_error("無法讀取圖片尺寸 " + tessivar::utf8_of(image) + "：" + stbi_failure_reason());
    return {static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace morlain
