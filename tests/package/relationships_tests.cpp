// Relationship targets resolved to part names, and relationships read and added.

#include <toolkit/package/relationships.hpp>
#include <toolkit/package/xml_part.hpp>

#include <gtest/gtest.h>

namespace {

using namespace tessivar::package;

TEST(ResolveTarget, GivesThePartNameFromTheSourcesFolder)
{
    const struct {
        const char* source;
        const char* target;
        const char* part;
    } cases[] = {
        {"word/document.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "./media//image1.png", "word/media/image1.png"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "../../../theme.xml", "theme.xml"},
        {"", "word/document.xml", "word/document.xml"},
        {"document.xml", "styles.xml", "styles.xml"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.source) + " → " + row.target);
        EXPECT_EQ(resolve_target(row.source, row.target), row.part);
    }
    EXPECT_EQ(relationships_part_of("word/document.xml"), "word/_rels/document.xml.rels");
    EXPECT_EQ(relationships_part_of(""), "_rels/.rels");
}

TEST(Relationships, ReadsInternalOnesAndAddsAfterTheHighestId)
{
    const std::string image = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
    pugi::xml_document xml;
    parse_part(xml,
               R"(<r:Relationships xmlns:r="http://schemas.openxmlformats.org/package/2006/relationships">)"
               R"(<r:Relationship Id="rId7" Type=")" + image + R"(" Target="media/a.png"/>)"
               R"(<r:Relationship Id="rId9" Type=".../hyperlink" Target="https://tiponet.tipo.gov.tw" TargetMode="External"/>)"
               R"(</r:Relationships>)",
               "word/_rels/document.xml.rels");
    Relationships relationships(xml, "word/document.xml");

    const std::vector<Relationship> internal = relationships.internal();
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0].id, "rId7");
    EXPECT_EQ(internal[0].part, "word/media/a.png");
    EXPECT_EQ(relationships.part_of_kind("image"), "word/media/a.png");
    EXPECT_EQ(relationships.part_of_kind("mage"), "") << "a kind is a whole last segment of the type";
    EXPECT_EQ(relationships.add(image, "media/b.png"), "rId10");
}

}  // namespace
