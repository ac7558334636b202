#pragma once
// A drawing's size in the report: its pixel numbers taken as centimetres,
// shrunk proportionally into the picture box, never enlarged.

#include <filesystem>

namespace morlain {

struct PictureSize {
    double width = 0;   // centimetres
    double height = 0;  // centimetres
};

// `width` × `height` fitted into `max_width` × `max_height`.
PictureSize fit_picture(double width, double height, double max_width, double max_height);

// The image's width and height in pixels, read from its header (PNG, JPEG,
// GIF, BMP); throws std::runtime_error naming the file and the reason.
PictureSize read_pixel_size(const std::filesystem::path& image);

}  // namespace morlain
