/*
 * Builds small Word packages for the tests and reduces saved packages and XML to values that can
 * be compared. template_parts gives a map from part name to content, write_template packs that map
 * into a zip, and save_and_read takes the way back: it saves a document, unpacks the file with
 * read_zip and parses its main part. The canonical functions lead to canonical_into, so expected
 * XML and actual output are reduced by the same rules. A zip that cannot be opened, text that is
 * not XML and a part that is absent are reported by throwing std::runtime_error.
 */
#include "docx_fixture.hpp"

#include <support/files.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <set>
#include <vector>

namespace word_test {
namespace {

// Works in a single pass over the input, so the ampersand of an entity it has just added is not
// escaped again. Quotes are replaced in element text as well as in attribute values, since both
// come through here.
std::string escape(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Appends to `out` instead of returning a string, so that a caller can run it over several
// siblings and get one text. It calls itself once per nesting level, so the depth it can handle is
// bounded by the stack.
void canonical_into(pugi::xml_node node, std::string& out)
{
    switch (node.type()) {
    case pugi::node_pcdata:
    // CDATA sections and plain text come out alike, so a change from one to the other does not
    // count as a difference.
    case pugi::node_cdata:
        out += escape(node.value());
        return;
    case pugi::node_element: {
        std::vector<std::pair<std::string, std::string>> attributes;
        for (pugi::xml_attribute attribute : node.attributes())
            attributes.emplace_back(attribute.name(), attribute.value());
        // Pairs sort by name first, so b="2" a="1" and a="1" b="2" give the same text. Names are
        // compared as written, prefix included; no namespace is resolved.
        std::sort(attributes.begin(), attributes.end());
        out += '<';
        out += node.name();
        for (const auto& [name, value] : attributes)
            out += " " + name + "=\"" + escape(value) + "\"";
        // An empty element gets the short form whether its source had a self-closing tag or an
        // open and close pair.
        if (!node.first_child()) {
            out += "/>";
            return;
        }
        out += '>';
        for (pugi::xml_node child : node.children())
            canonical_into(child, out);
        out += "</" + std::string(node.name()) + ">";
        return;
    }
    // Comments, declarations, processing instructions and the document node itself add nothing.
    // Passing a whole document instead of its root element therefore gives an empty text.
    default:
        return;
    }
}

}  // namespace

std::map<std::string, ZipEntry> read_zip(const std::filesystem::path& file)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive, so a damaged result
    // fails here rather than at a later read.
    zip_t* archive = zip_open(tessivar::utf8_of(file).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        throw std::runtime_error("read_zip: not a readable zip: " + tessivar::utf8_of(file) + " (libzip error " +
                                 std::to_string(code) + ")");
    std::map<std::string, ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        ZipEntry entry;
        entry.compression = stat.comp_method;
        // The string is sized before the read because zip_fread fills memory that already exists.
        entry.data.resize(static_cast<std::size_t>(stat.size));
        zip_file_t* data = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // An entry that cannot be opened counts as -1 bytes, which no size equals, so it fails the
        // same check as a short read.
        const zip_int64_t got = data ? zip_fread(data, entry.data.data(), entry.data.size()) : -1;
        if (data)
            zip_fclose(data);
        if (got != static_cast<zip_int64_t>(stat.size)) {
            zip_discard(archive);
            throw std::runtime_error(std::string("read_zip: cannot read ") + stat.name);
        }
        // emplace keeps the first entry of a name. Were a name to occur twice, the map would hold
        // fewer entries than the archive.
        entries.emplace(stat.name, std::move(entry));
    }
    zip_discard(archive);
    return entries;
}

// Both arguments are pasted into the XML unescaped, so they must already be well formed.
// `namespaces` has to declare at least the prefixes w and r, because the section properties added
// after the body use them.
Parts template_parts(std::string_view body, std::string_view namespaces)
{
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                    "\n";
    Parts parts;
    // Each Override must name a key set below. The relationship parts and the custom XML have none
    // and fall back to the Default for their extension.
    parts["[Content_Types].xml"] =
        declaration +
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
        R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
        R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
        R"(</Types>)";
    parts["_rels/.rels"] =
        declaration +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)";
    // Targets are relative to the folder word/. The ids rId1 to rId3 are taken, and rId3 is the
    // one the section's header reference uses, so renumbering here means changing document.xml
    // too.
    parts["word/_rels/document.xml.rels"] =
        declaration +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
        R"(</Relationships>)";
    parts["word/styles.xml"] =
        declaration +
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/></w:style>)"
        R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/><w:basedOn w:val="TableNormal"/>)"
        R"(<w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr></w:style>)"
        R"(</w:styles>)";
    parts["word/settings.xml"] =
        declaration +
        R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:defaultTabStop w:val="720"/></w:settings>)";
    parts["word/header1.xml"] =
        declaration +
        R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p><w:r><w:t>Header text</w:t></w:r></w:p></w:hdr>)";
    // No relationship points to this part, so a save that wrote only the parts it can reach would
    // lose it.
    parts["customXml/item1.xml"] = R"(<custom xmlns="urn:parvendo:test">keep me</custom>)";
    // The section properties come last, as the body's closing element. Sizes are in twentieths of
    // a point: the page is 11906 wide with margins of 1800 on both sides, which leaves 11906 -
    // 3600 = 8306 for text.
    parts["word/document.xml"] =
        declaration + "<w:document " + std::string(namespaces) + "><w:body>" + std::string(body) +
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rId3"/><w:pgSz w:w="11906" w:h="16838"/>)"
        R"(<w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"
        "</w:body></w:document>";
    return parts;
}

// Passes no namespaces, so `body` can rely on the default prefixes w, r and wp and must declare
// others itself.
std::filesystem::path write_template(const support::TempDir& folder, std::string_view body,
                                     const std::filesystem::path& name)
{
    const std::filesystem::path file = folder / name;
    write_zip(file, template_parts(body));
    return file;
}

std::unique_ptr<pugi::xml_document> parse(std::string_view xml)
{
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer copies the text, so a caller may pass a temporary string. The extra flag keeps
    // whitespace that is the sole child of its element, such as a single space in w:t, while
    // indentation between elements is still dropped.
    const pugi::xml_parse_result result =
        document->load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw std::runtime_error(std::string("parse: not XML: ") + result.description() + " at " +
                                 std::to_string(result.offset));
    return document;
}

std::string canonical(pugi::xml_node node)
{
    std::string out;
    canonical_into(node, out);
    return out;
}

std::string canonical_xml(std::string_view xml)
{
    // The parsed document is a temporary that lives until the end of this statement. That is long
    // enough, because canonical returns a string and not a node.
    return canonical(parse(xml)->document_element());
}

// XML allows one root element, so the sequence is wrapped in one for parsing. Just the children of
// the wrapper are written out, which keeps its name from the result.
std::string canonical_fragment(std::string_view xml)
{
    const auto document = parse("<fragment>" + std::string(xml) + "</fragment>");
    std::string out;
    for (pugi::xml_node child : document->document_element().children())
        canonical_into(child, out);
    return out;
}

// pugixml answers a lookup that finds nothing with an empty node, so a document lacking w:document
// or w:body gives an empty text, not an error. Only section properties directly under the body are
// left out; those inside a paragraph stay.
std::string body_canonical(const pugi::xml_document& document)
{
    std::string out;
    for (pugi::xml_node child : document.child("w:document").child("w:body").children())
        if (std::string_view(child.name()) != "w:sectPr")
            canonical_into(child, out);
    return out;
}

// Parses the stored bytes anew on each call and hands the tree to the caller, so changing it
// affects neither `entries` nor `document`.
std::unique_ptr<pugi::xml_document> Saved::part(const std::string& name) const
{
    const auto found = entries.find(name);
    if (found == entries.end())
        throw std::runtime_error("saved document has no part " + name);
    return parse(found->second.data);
}

Saved save_and_read(const tessivar::docx::WordDocument& document, const support::TempDir& folder,
                    std::string_view stem)
{
    // The order matters: read_zip needs the path that save_new chose, and part looks the main
    // document up in the entries just read.
    Saved saved;
    saved.path = document.save_new(folder.path(), stem);
    saved.entries = read_zip(saved.path);
    saved.document = saved.part("word/document.xml");
    return saved;
}

std::string png_bytes()
{
    static constexpr unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, 0xff,
        0x3d, 0x7d, 0x8c, 0x49, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
    };
    // The length is passed along because the data contains zero bytes; a string built from the
    // pointer alone would end at the first of them.
    return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

std::string bmp_bytes()
{
    static constexpr unsigned char bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,             // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,          // info header: 1 × 1, 24 bits
        0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x00, 0xff, 0x00,                                     // one red pixel, padded
    };
    return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

std::vector<std::string> listing(const std::filesystem::path& folder)
{
    // The set supplies the sorted order, and the vector lets a test compare the names with a plain
    // list.
    const std::set<std::string> names = support::names_in(folder);
    return {names.begin(), names.end()};
}

}  // namespace word_test
