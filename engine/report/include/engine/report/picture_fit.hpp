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
// GIF, BMP) and never by decoding it; throws std::runtime_error naming the file and the reason.
PictureSize read_pixel_size(const std::filesystem::path& image);

// The most pixels a drawing may have to go into the report: above any real drawing (a whole A4 page
// at 600 dpi has 35 megapixels), far below a decompression bomb's billion, which word processors
// take a minute and a gigabyte to open.
inline constexpr double max_drawing_pixels = 40'000'000;

// Whether a picture of `pixels` has more pixels than max_drawing_pixels.
bool exceeds_drawing_budget(PictureSize pixels);

}  // namespace morlain
