#pragma once
// Inline pictures: what kind of image a file holds, and the `w:drawing` that
// shows it in a run.

#include <toolkit/word/length.hpp>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivar::docx::detail {

struct ImageKind {
    std::string_view extension;      // of the media part
    std::string_view content_type;
    bool store;                      // already compressed: stored in the zip as it is
};

// The kind of image in `file`, told by its first bytes (PNG, JPEG, GIF, BMP), whatever its
// name says. Throws DocxError naming the file when it cannot be read or is none of these.
ImageKind identify_image(const std::filesystem::path& file);

struct InlinePicture {
    std::string relationship_id;
    unsigned id = 0;                 // `wp:docPr` and `pic:cNvPr` id, unique in the package
    std::string name;
    std::string description;
    Length width;
    Length height;
    bool declare_wp = false;         // the document root does not bind these prefixes
    bool declare_r = false;
};

// Appends `<w:drawing><wp:inline>...` showing the picture at its size to the run.
void append_inline_picture(pugi::xml_node run, const InlinePicture& picture);

}  // namespace tessivar::docx::detail
