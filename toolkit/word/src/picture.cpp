/*
 * Tells an image's format from its leading bytes and builds the DrawingML tree that shows a
 * picture inline in a run. The two functions share no state: the first reads the file, while the
 * second never opens it and relies on a relationship id already made for the image. The tree grows
 * top down through add(), which returns each new element so that children can be hung on it.
 */
#include "picture.hpp"

#include "messages.hpp"
#include "text.hpp"
#include "xml.hpp"

#include <toolkit/word/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace tessivar::docx::detail {
namespace {

constexpr const char* wp_namespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* a_namespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* pic_namespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

struct Signature {
    std::string_view magic;
    ImageKind kind;
};

// The longest signature, PNG's, has eight bytes, which is as much as identify_image reads. No
// entry is a prefix of another, so their order does not matter.
constexpr std::array<Signature, 5> signatures = {{
    {"\x89PNG\r\n\x1a\n", {"png", "image/png", true}},
    {"\xFF\xD8\xFF", {"jpeg", "image/jpeg", true}},
    {"GIF87a", {"gif", "image/gif", true}},
    {"GIF89a", {"gif", "image/gif", true}},
    {"BM", {"bmp", "image/bmp", false}},
}};

pugi::xml_node add(pugi::xml_node parent, const char* name,
                   std::initializer_list<std::pair<const char*, std::string_view>> attributes = {})
{
    pugi::xml_node node = parent.append_child(name);
    for (const auto& [attribute, value] : attributes)
        set_attribute(node, attribute, value);
    return node;
}

}  // namespace

ImageKind identify_image(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        // Taken at once, before a later call can change errno.
        const std::string reason = std::strerror(errno);
        throw DocxError(package::failure_text(text_picture_unreadable, file, reason), {.path = file, .detail = reason});
    }
    std::array<char, 8> head{};
    stream.read(head.data(), head.size());
    // Only the bytes really read are compared: a file of three bytes can match JPEG or BMP but not
    // PNG, and an empty one matches nothing and throws.
    const std::string_view bytes(head.data(), static_cast<std::size_t>(stream.gcount()));
    for (const Signature& signature : signatures)
        if (bytes.starts_with(signature.magic))
            return signature.kind;
    throw DocxError(concat({text_picture_format, utf8_of(file)}), {.path = file});
}

void append_inline_picture(pugi::xml_node run, const InlinePicture& picture)
{
    // Sizes are written in EMU, 914400 to the inch: a width of two inches gives cx 1828800, used
    // for both the layout extent and the shape.
    const std::string cx = std::to_string(picture.width.emu());
    const std::string cy = std::to_string(picture.height.emu());
    const std::string id = std::to_string(picture.id);
    const std::string name = xml_safe(picture.name);

    pugi::xml_node drawing = run.append_child("w:drawing");
    pugi::xml_node inline_ = add(drawing, "wp:inline", {{"distT", "0"}, {"distB", "0"}, {"distL", "0"}, {"distR", "0"}});
    if (picture.declare_wp)
        set_attribute(inline_, "xmlns:wp", wp_namespace);
    add(inline_, "wp:extent", {{"cx", cx}, {"cy", cy}});
    add(inline_, "wp:effectExtent", {{"l", "0"}, {"t", "0"}, {"r", "0"}, {"b", "0"}});
    add(inline_, "wp:docPr", {{"id", id}, {"name", name}, {"descr", xml_safe(picture.description)}});
    add(add(inline_, "wp:cNvGraphicFramePr"), "a:graphicFrameLocks", {{"xmlns:a", a_namespace}, {"noChangeAspect", "1"}});

    // The prefix is declared again, since its binding on a:graphicFrameLocks ends with that
    // element and does not reach this branch.
    pugi::xml_node graphic = add(inline_, "a:graphic", {{"xmlns:a", a_namespace}});
    // The uri names the vocabulary of the content, so it must be the namespace of the pic:pic
    // below.
    pugi::xml_node data = add(graphic, "a:graphicData", {{"uri", pic_namespace}});
    pugi::xml_node pic = add(data, "pic:pic", {{"xmlns:pic", pic_namespace}});
    pugi::xml_node properties = add(pic, "pic:nvPicPr");
    // Word gives the picture the id of its drawing.
    add(properties, "pic:cNvPr", {{"id", id}, {"name", name}});
    add(properties, "pic:cNvPicPr");
    pugi::xml_node fill = add(pic, "pic:blipFill");
    pugi::xml_node blip = add(fill, "a:blip", {{"r:embed", picture.relationship_id}});
    if (picture.declare_r)
        set_attribute(blip, "xmlns:r", relationships_namespace);
    add(add(fill, "a:stretch"), "a:fillRect");
    pugi::xml_node shape = add(pic, "pic:spPr");
    pugi::xml_node transform = add(shape, "a:xfrm");
    add(transform, "a:off", {{"x", "0"}, {"y", "0"}});
    add(transform, "a:ext", {{"cx", cx}, {"cy", cy}});
    add(add(shape, "a:prstGeom", {{"prst", "rect"}}), "a:avLst");
}

}  // namespace tessivar::docx::detail
