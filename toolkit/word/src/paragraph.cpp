/*
 * Run and Paragraph are thin handles on one XML node and the document it belongs to; setters
 * change the tree at once. Most calls pass straight to the detail helpers. Only add_picture calls
 * on the document, which embeds the image and hands out the id before the drawing is appended.
 */
#include <toolkit/word/paragraph.hpp>

#include "document_state.hpp"
#include "formatting.hpp"
#include "messages.hpp"
#include "picture.hpp"
#include "text.hpp"
#include "xml.hpp"

#include <toolkit/platform/utf8_path.hpp>

namespace tessivar::docx {

std::string Run::text() const
{
    return detail::run_text(node_);
}

void Run::set_text(std::string_view text)
{
    // The run properties stay, so the new text keeps the formatting; other content, such as a
    // picture, goes.
    detail::remove_children_except(node_, "w:rPr");
    detail::append_run_text(node_, text);
}

void Run::set_font_name(std::string_view name)
{
    detail::set_latin_font(node_, name);
}

void Run::set_east_asian_font(std::string_view name)
{
    detail::set_east_asian_font(node_, name);
}

void Run::set_size(Length size)
{
    detail::set_font_size(node_, size);
}

void Run::add_picture(const std::filesystem::path& image, Length width, Length height)
{
    // Checked before the image is embedded, so a zero or negative size leaves the document as it
    // was.
    if (width.emu() <= 0 || height.emu() <= 0)
        throw DocxError(detail::concat({detail::text_picture_size, utf8_of(image)}), {.path = image});
    detail::InlinePicture picture;
    // Embedding comes first: if it throws, no id is drawn and the run gets no w:drawing.
    picture.relationship_id = document_->embed_picture(image);
    picture.id = document_->next_picture_id();
    picture.name = "Picture " + std::to_string(picture.id);
    picture.description = utf8_of(image.filename());
    picture.width = width;
    picture.height = height;
    picture.declare_wp = !document_->root_binds_wp;
    picture.declare_r = !document_->root_binds_r;
    detail::append_inline_picture(node_, picture);
}

std::string Paragraph::text() const
{
    return detail::paragraph_text(node_);
}

std::vector<Run> Paragraph::runs() const
{
    std::vector<Run> runs;
    // Direct children only: a run inside a w:hyperlink is not listed.
    for (pugi::xml_node run : node_.children("w:r"))
        runs.emplace_back(run, document_);
    return runs;
}

Run Paragraph::add_run(std::string_view text)
{
    Run run(node_.append_child("w:r"), document_);
    if (!text.empty())
        detail::append_run_text(run.node(), text);
    return run;
}

void Paragraph::set_alignment(Alignment alignment)
{
    detail::set_paragraph_alignment(node_, alignment);
}

void Paragraph::set_exact_line_spacing(Length line)
{
    detail::set_exact_line_spacing(node_, line);
}

}  // namespace tessivar::docx
