#pragma once
// What an open WordDocument holds; the handles (Paragraph, Run, Table, ...)
// point at it to reach the package (styles, pictures) behind their nodes.

#include "sealed_blocks.hpp"
#include "styles.hpp"

#include <toolkit/word/document.hpp>
#include <toolkit/package/content_types.hpp>
#include <toolkit/package/part_store.hpp>
#include <toolkit/package/relationships.hpp>

#include <pugixml.hpp>

#include <chrono>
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
    // Takes every block appended so far out of the tree; the main part is written with them in place.
    void seal_appended_blocks();
    // The table styles of the styles part (read once).
    const Styles& styles();
    // Adds the image file as a media part with its relationship and content type; returns the
    // relationship id. Throws DocxError when the file is unreadable or of an unknown kind.
    std::string embed_picture(const std::filesystem::path& image);
    // A drawing id (`wp:docPr`) not used in any part holding text yet: the body, headers,
    // footers, footnotes, endnotes and comments.
    unsigned next_picture_id();
    // The core properties say the document was made and last changed at `time` by `modified_by`;
    // the part, its relationship and its content type are made when the package has none.
    void stamp_properties(std::chrono::system_clock::time_point time, std::string_view modified_by);
    // The page width between the margins of the last section, in twips.
    std::int64_t text_width_twips() const;

private:
    // Finds the main document part through the package relationships, and its body. Throws PackageError.
    void find_body();
    // Finds the core properties part, and takes the producer's statistics out of the extended
    // ones: the body is handed out for editing, so they no longer hold. Throws PackageError.
    void read_properties();
    // The main part and the parts it relates that hold text of the document, where drawings may stand.
    std::vector<std::string> story_parts();
    std::string folder() const;   // of the main part, with its "/"
    // The parsed part `name`; a part that is not XML is an error opening the template.
    pugi::xml_document& part_xml(const std::string& name);
    // The relationships of the part `source` ("" for the package), read into `cached` once; their
    // part is made, with its content type, when the package has none.
    package::Relationships& relationships_of(std::optional<package::Relationships>& cached, const std::string& source);
    package::Relationships& relationships();
    package::Relationships& package_relationships();
    package::ContentTypes& content_types();

    pugi::xml_node first_appended_;   // the first block append_block made, until it is sealed
    std::size_t template_paragraphs_ = 0;
    SealedBlocks sealed_;
    std::filesystem::path file_;   // the template, named in the errors of parts read late
    std::optional<package::Relationships> relationships_;
    std::optional<package::Relationships> package_relationships_;
    std::string core_part_;        // "" until there is one
    std::optional<package::ContentTypes> content_types_;
    std::optional<Styles> styles_;
    unsigned next_picture_id_ = 0;   // 0 until the document was scanned
};

}  // namespace tessivar::docx::detail
