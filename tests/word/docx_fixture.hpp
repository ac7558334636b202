#pragma once
// Test support: .docx fixtures packed from XML strings with libzip, and
// saved documents read back with libzip and pugixml.

#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>
#include <toolkit/word/document.hpp>

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace word_test {

// Part name → content.
using Parts = std::map<std::string, std::string>;

// Packs the parts into a new zip (deflated). Throws std::runtime_error.
using support::write_zip;

struct ZipEntry {
    std::string data;
    int compression = 0;   // ZIP_CM_*
};
// Every entry of the zip. Throws std::runtime_error when it is not a readable zip.
std::map<std::string, ZipEntry> read_zip(const std::filesystem::path& file);

inline constexpr std::string_view root_namespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")";

// A small but complete template: content types, relationships, styles (with "Table Grid"),
// settings, a header, custom XML, and word/document.xml holding `body` before an A4 sectPr.
Parts template_parts(std::string_view body, std::string_view namespaces = root_namespaces);
// The template written as `name` in `folder`.
std::filesystem::path write_template(const support::TempDir& folder, std::string_view body,
                                     const std::filesystem::path& name = "template.docx");

std::unique_ptr<pugi::xml_document> parse(std::string_view xml);
// The node as text with attributes sorted and nothing but elements and text, for comparing
// structure rather than bytes.
std::string canonical(pugi::xml_node node);
std::string canonical_xml(std::string_view xml);
// Canonical text of a sequence of elements.
std::string canonical_fragment(std::string_view xml);
// Canonical text of the children of the document's w:body but its closing w:sectPr.
std::string body_canonical(const pugi::xml_document& document);

// The document saved into `folder` and read back.
struct Saved {
    std::filesystem::path path;
    std::map<std::string, ZipEntry> entries;
    std::unique_ptr<pugi::xml_document> document;   // word/document.xml
    std::unique_ptr<pugi::xml_document> part(const std::string& name) const;
};
Saved save_and_read(const tessivar::docx::WordDocument& document, const support::TempDir& folder,
                    std::string_view stem = "out");

// A 2 × 1 pixel PNG and a 1 × 1 pixel BMP.
std::string png_bytes();
std::string bmp_bytes();
// The names in a folder, sorted.
std::vector<std::string> listing(const std::filesystem::path& folder);

}  // namespace word_test
