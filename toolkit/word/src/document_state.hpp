#pragma once
// What an open WordDocument holds; the handles (Paragraph, Run, Table, ...)
// point at it to reach the package (styles, pictures) behind their nodes.

#include "styles.hpp"

#include <tessivar/docx/document.hpp>
#include <tessivar/package/content_types.hpp>
#include <tessivar/package/part_store.hpp>
#include <tessivar/package/relationships.hpp>

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivar::docx::detail {

class DocumentState {
public:
    // Reads the package and finds its main document part and body. Throws DocxError.
    static std::unique_ptr<DocumentState> open(const std::filesystem::path& file, const OpenLimits& limits);

    package::PartStore parts;             // the package of the template, edited
    std::string main_part;                // "word/document.xml"
    pugi::xml_node body;
    pugi::xml_node final_section;         // the body's closing w:sectPr, if any
    std::vector<Paragraph> body_paragraphs;
    bool root_binds_wp = false;
    bool root_binds_r = false;

    // A new element `name` at the end of the body, before its closing w:sectPr.
    pugi::xml_node append_block(const char* name);
    // The table styles of the styles part (read once).
    const Styles& styles();
    // Adds the image file as a media part with its relationship and content type; returns the
    // relationship id. Throws DocxError when the file is unreadable or of an unknown kind.
    std::string embed_picture(const std::filesystem::path& image);
    // A `wp:docPr` id not used in the document yet.
    unsigned next_picture_id();
    // The page width between the margins of the last section, in twips.
    std::int64_t text_width_twips() const;

private:
    // Finds the main document part through the package relationships, and its body. Throws PackageError.
    void find_body();
    std::string folder() const;   // of the main part, with its "/"
    // The parsed part `name`; a part that is not XML is an error opening the template.
    pugi::xml_document& part_xml(const std::string& name);
    package::Relationships& relationships();
    package::ContentTypes& content_types();

    std::filesystem::path file_;   // the template, named in the errors of parts read late
    std::optional<package::Relationships> relationships_;
    std::optional<package::ContentTypes> content_types_;
    std::optional<Styles> styles_;
    unsigned next_picture_id_ = 0;   // 0 until the document was scanned
};

}  // namespace tessivar::docx::detail
