// Document properties: the core properties stamped with the save's time and
// program, whatever prefixes the template used or whether it had them at all,
// and the producer's page and word counts dropped.

#include "docx_fixture.hpp"

#include <support/package_check.hpp>

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using tessivar::docx::WordDocument;
using support::TempDir;

// 08:30 and three quarters of a second; W3CDTF to the second drops the fraction.
const std::chrono::system_clock::time_point save_time =
    std::chrono::sys_days{2026y / std::chrono::March / 5} + 8h + 30min + 750ms;

// Used both to build templates with core properties and to check the type the library declares
// when it creates the part itself.
const std::string core_type = "application/vnd.openxmlformats-package.core-properties+xml";

// The template's parts with `core` as docProps/core.xml and `app` as docProps/app.xml, each left out when empty.
word_test::Parts with_properties(const std::string& core, const std::string& app)
{
    word_test::Parts parts = word_test::template_parts("<w:p/>");
    // Registers a part in the three places a package needs: its text, its content type and a
    // relationship from the package root. All three are skipped together for empty XML, so no
    // relationship is left pointing at nothing.
    const auto add = [&](const std::string& id, const std::string& name, const std::string& xml, const std::string& type,
                         const std::string& kind) {
        if (xml.empty())
            return;
        parts[name] = xml;
        std::string& types = parts["[Content_Types].xml"];
        // Override part names start with a slash, "/docProps/core.xml", while the relationship's
        // target below is written without one, relative to the package root.
        types.insert(types.find("</Types>"), R"(<Override PartName="/)" + name + R"(" ContentType=")" + type + R"("/>)");
        std::string& relationships = parts["_rels/.rels"];
        relationships.insert(relationships.find("</Relationships>"),
                             R"(<Relationship Id=")" + id + R"(" Type=")" + kind + R"(" Target=")" + name + R"("/>)");
    };
    add("rId2", "docProps/core.xml", core, core_type,
        "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
    add("rId3", "docProps/app.xml", app, "application/vnd.openxmlformats-officedocument.extended-properties+xml",
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties");
    return parts;
}

// Takes the parts through a full round: write the zip, open it, stamp it, save it and read the
// result back. The fixed time and program name let the tests compare whole XML documents. The
// stamp must come before the save, since the tests look at the saved file and not at the open
// document.
word_test::Saved stamped(const word_test::Parts& parts, const TempDir& folder)
{
    word_test::write_zip(folder / "t.docx", parts);
    WordDocument document = WordDocument::open(folder / "t.docx");
    document.stamp_properties(save_time, "Parvendo");
    return word_test::save_and_read(document, folder);
}

TEST(Properties, StampKeepsTheRestOfTheCorePropertiesAndDropsTheCounts)
{
    TempDir folder;
    const word_test::Saved saved = stamped(
        with_properties(
            R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
            R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
            R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>專利檢索報告</dc:title>)"
            R"(<dc:creator>王小明</dc:creator><cp:lastModifiedBy>someone</cp:lastModifiedBy><cp:revision>4</cp:revision>)"
            R"(<dcterms:created xsi:type="dcterms:W3CDTF">2013-12-23T23:15:00Z</dcterms:created>)"
            R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:modified></cp:coreProperties>)",
            R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
            R"(<Template>Normal.dotm</Template><Pages>1</Pages><Words>3</Words><Characters>12</Characters>)"
            R"(<Application>Writer</Application><Lines>1</Lines><Paragraphs>1</Paragraphs>)"
            R"(<CharactersWithSpaces>14</CharactersWithSpaces></Properties>)"),
        folder);
    // The stamped elements keep their places and the title, creator and revision are untouched.
    // Not only the modified time changes: created moves from 2013 to the save's time as well, and
    // lastModifiedBy becomes the program.
    EXPECT_EQ(word_test::canonical(saved.part("docProps/core.xml")->document_element()),
              word_test::canonical_xml(
                  R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
                  R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
                  R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>專利檢索報告</dc:title>)"
                  R"(<dc:creator>王小明</dc:creator><cp:lastModifiedBy>Parvendo</cp:lastModifiedBy><cp:revision>4</cp:revision>)"
                  R"(<dcterms:created xsi:type="dcterms:W3CDTF">2026-03-05T08:30:00Z</dcterms:created>)"
                  R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2026-03-05T08:30:00Z</dcterms:modified></cp:coreProperties>)"));
    // Six counts go: Pages, Words, Characters, Lines, Paragraphs and CharactersWithSpaces. They
    // described the template's text and would be wrong for the document made from it. Template and
    // Application stay.
    EXPECT_EQ(word_test::canonical(saved.part("docProps/app.xml")->document_element()),
              word_test::canonical_xml(
                  R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
                  R"(<Template>Normal.dotm</Template><Application>Writer</Application></Properties>)"));
}

TEST(Properties, StampFindsThePropertiesByNamespaceWhateverTheirPrefixes)
{
    TempDir folder;
    // Here the core namespace is the default one and the terms namespace is bound to t, so a
    // search for the names cp:lastModifiedBy or dcterms:modified would find nothing.
    const word_test::Saved saved = stamped(
        with_properties(R"(<coreProperties xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
                        R"( xmlns:t="http://purl.org/dc/terms/"><t:modified>2024-01-01</t:modified></coreProperties>)",
                        ""),
        folder);
    // The existing t:modified is updated in place and gains its xsi:type, for which xsi is
    // declared on the root. What was absent is appended after it, lastModifiedBy and then created.
    // The type's value is a qualified name too, so it must use the document's own prefix:
    // t:W3CDTF, not dcterms:W3CDTF.
    EXPECT_EQ(word_test::canonical(saved.part("docProps/core.xml")->document_element()),
              word_test::canonical_xml(
                  R"(<coreProperties xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
                  R"( xmlns:t="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
                  R"(<t:modified xsi:type="t:W3CDTF">2026-03-05T08:30:00Z</t:modified>)"
                  R"(<lastModifiedBy>Parvendo</lastModifiedBy>)"
                  R"(<t:created xsi:type="t:W3CDTF">2026-03-05T08:30:00Z</t:created></coreProperties>)"));
}

TEST(Properties, PackageWithoutCorePropertiesGetsThem)
{
    TempDir folder;
    const word_test::Saved saved = stamped(with_properties("", ""), folder);
    // Shows that the new part is complete as a package member: a part without a content type or a
    // relationship to an absent file would be listed here.
    EXPECT_EQ(support::package_faults(saved.path), std::vector<std::string>{});

    const auto relationships = saved.part("_rels/.rels");
    // Looked up by type, because the id given to the new relationship is the library's choice.
    const pugi::xml_node core = relationships->child("Relationships").find_child_by_attribute(
        "Type", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
    EXPECT_STREQ(core.attribute("Target").value(), "docProps/core.xml");
    const auto types = saved.part("[Content_Types].xml");
    EXPECT_EQ(types->child("Types").find_child_by_attribute("Override", "PartName", "/docProps/core.xml")
                  .attribute("ContentType").value(),
              core_type);
    const auto properties = saved.part("docProps/core.xml");
    const pugi::xml_node root = properties->document_element();
    // With no template prefixes to follow, the new part uses the customary cp, dc and dcterms, so
    // the lookups below can go by prefixed name.
    EXPECT_STREQ(root.name(), "cp:coreProperties");
    EXPECT_STREQ(root.child("dcterms:created").text().get(), "2026-03-05T08:30:00Z");
    EXPECT_STREQ(root.child("dcterms:modified").attribute("xsi:type").value(), "dcterms:W3CDTF");
    EXPECT_STREQ(root.child("cp:lastModifiedBy").text().get(), "Parvendo");
    // empty() is true for a node that does not exist, so a dc:creator element without text would
    // fail this as well.
    EXPECT_TRUE(root.child("dc:creator").empty()) << "nobody to name";
}

TEST(Properties, CorePropertiesThatAreNotXmlFailTheOpening)
{
    TempDir folder;
    // The start tag is never closed, so the part exists and is registered but cannot be parsed.
    word_test::write_zip(folder / "t.docx", with_properties("<cp:coreProperties", ""));
    try {
        // The error has to come from open itself, before anything is stamped or saved, so that a
        // bad template is noticed before work is spent on it.
        WordDocument::open(folder / "t.docx");
        FAIL() << "no error";
    } catch (const tessivar::DocxError& error) {
        // The message must name the part, as the document's main text is sound and gives no hint
        // where to look.
        EXPECT_NE(std::string(error.what()).find("docProps/core.xml"), std::string::npos) << error.what();
    }
}

}  // namespace
