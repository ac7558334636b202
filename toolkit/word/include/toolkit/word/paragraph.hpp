#pragma once
// Paragraphs and runs: cheap handles on `w:p` and `w:r` nodes of an open
// WordDocument. A handle stays valid as long as its document lives and the
// node is in it; copying a handle copies two pointers.

#include <toolkit/word/format.hpp>
#include <toolkit/word/length.hpp>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::docx {

namespace detail {
class DocumentState;
}

// A run of text (`w:r`) with its own character formatting.
class Run {
public:
    Run(pugi::xml_node node, detail::DocumentState* document) : node_(node), document_(document) {}

    pugi::xml_node node() const { return node_; }
    // The run's text: `w:t` as it stands, `w:br` and `w:cr` as "\n", `w:tab` as "\t".
    std::string text() const;
    // Replaces the run's content, keeping its formatting. "\n" becomes `w:br`, "\t" `w:tab`,
    // spaces are kept, and characters XML 1.0 cannot hold are dropped.
    void set_text(std::string_view text);
    // The Latin font (`w:rFonts` `w:ascii` and `w:hAnsi`); a theme font there is dropped.
    void set_font_name(std::string_view name);
    // The East Asian font (`w:rFonts` `w:eastAsia`); a theme font there is dropped.
    void set_east_asian_font(std::string_view name);
    // The font size (`w:sz` and `w:szCs`, in half-points).
    void set_size(Length size);
    // Appends an inline picture of the given size. The file is checked now (readable, PNG, JPEG,
    // GIF or BMP by its first bytes) and read only when the document is saved. Throws DocxError.
    void add_picture(const std::filesystem::path& image, Length width, Length height);

    friend bool operator==(const Run& a, const Run& b) { return a.node_ == b.node_; }

private:
    pugi::xml_node node_;
    detail::DocumentState* document_;
};

// A paragraph (`w:p`).
class Paragraph {
public:
    Paragraph(pugi::xml_node node, detail::DocumentState* document) : node_(node), document_(document) {}

    pugi::xml_node node() const { return node_; }
    // The text of its runs (also inside hyperlinks, insertions, fields and content controls),
    // read as Run::text does.
    std::string text() const;
    // The runs that are direct children of the paragraph.
    std::vector<Run> runs() const;
    // Appends a run holding `text` (none for an empty text).
    Run add_run(std::string_view text = {});
    void set_alignment(Alignment alignment);
    // An exact line spacing (`w:spacing` `w:line` in twips, `w:lineRule` "exact").
    void set_exact_line_spacing(Length line);

    friend bool operator==(const Paragraph& a, const Paragraph& b) { return a.node_ == b.node_; }

private:
    pugi::xml_node node_;
    detail::DocumentState* document_;
};

}  // namespace tessivar::docx
