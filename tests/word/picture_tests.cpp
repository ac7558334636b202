// Inline pictures: media parts, relationships, content types, sizes in EMU,
// unique drawing ids, and the image streamed into the zip at save time.

#include "docx_fixture.hpp"

#include <support/files.hpp>

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <zip.h>

#include <set>

namespace {

using tessivar::docx::Length;
using tessivar::docx::WordDocument;
using support::TempDir;

// Adds pictures to documents, saves them and inspects the resulting zip: the media entries, the
// relationships that point to them, the content types and the drawing XML. A picture is followed
// from the r:embed id in its blip through document.xml.rels to a file under word/media. New part
// numbers and drawing ids have to come after those the template already uses. The Pictures tests
// share one prepared template, while the later tests build their own packages for drawings in
// other parts, absent namespaces and large numbers of pictures.
constexpr std::string_view image_type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

class Pictures : public testing::Test {
protected:
    // The template already holds a drawing with id 7 and a media part image1.png.
    void SetUp() override
    {
        word_test::Parts parts = word_test::template_parts(
            R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="1" cy="1"/><wp:docPr id="7" name="old"/></wp:inline></w:drawing></w:r></w:p>)");
        // No relationship is added for this part, yet its name is taken: new media must start at
        // image2.png.
        parts["word/media/image1.png"] = word_test::png_bytes();
        // Puts the png Default ahead of the existing ones. A template without any "<Default" would
        // make insert throw, as find would return npos.
        parts["[Content_Types].xml"].insert(parts["[Content_Types].xml"].find("<Default"),
                                            R"(<Default Extension="png" ContentType="image/png"/>)");
        word_test::write_zip(folder / "template.docx", parts);
        document.emplace(WordDocument::open(folder / "template.docx"));
    }

    // The name and the bytes are independent, which lets tests give a file a misleading extension
    // or contents that are no image.
    std::filesystem::path image(std::string_view name, const std::string& bytes)
    {
        const std::filesystem::path file = folder / name;
        support::write_file(file, bytes);
        return file;
    }

    void add(const std::filesystem::path& file, double width_cm, double height_cm)
    {
        // The paragraph and run are created before add_picture looks at the file, so an error from
        // it comes after the body has already grown.
        document->add_paragraph().add_run().add_picture(file, Length::from_cm(width_cm), Length::from_cm(height_cm));
    }

    TempDir folder;
    TempDir out;
    // Optional because the document can be opened only once SetUp has written the template.
    std::optional<WordDocument> document;
};

TEST_F(Pictures, TwoPicturesGetTheirPartsRelationshipsAndIds)
{
    add(image("drawing.png", word_test::png_bytes()), 13.73, 10.3);
    add(image("second.png", word_test::png_bytes()), 10, 5);
    const word_test::Saved saved = word_test::save_and_read(*document, out);

    // Media parts next to the template's own, stored as they are (PNG is compressed already).
    for (const char* name : {"word/media/image1.png", "word/media/image2.png", "word/media/image3.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saved.entries.contains(name));
        // All three entries hold the same bytes, so this also shows that the template's image1.png
        // came through the save unchanged.
        EXPECT_EQ(saved.entries.at(name).data, word_test::png_bytes());
    }
    EXPECT_EQ(saved.entries.at("word/media/image2.png").compression, ZIP_CM_STORE);

    // Relationships: the template's three plus two new, unique ids.
    const auto relationships = saved.part("word/_rels/document.xml.rels");
    std::set<std::string> ids;
    std::map<std::string, std::string> image_targets;
    for (pugi::xml_node relationship : relationships->child("Relationships").children("Relationship")) {
        ids.insert(relationship.attribute("Id").value());
        if (relationship.attribute("Type").value() == image_type)
            image_targets[relationship.attribute("Id").value()] = relationship.attribute("Target").value();
    }
    // The set drops repeats, so 5 means that neither new id collides with the template's three or
    // with the other.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(image_targets.size(), 2u);

    // One Default for png, which the template had already.
    const auto types = saved.part("[Content_Types].xml");
    std::size_t png_defaults = 0;
    for (pugi::xml_node entry : types->child("Types").children("Default"))
        png_defaults += std::string_view(entry.attribute("Extension").value()) == "png";
    // A second Default for the same extension would make the content types invalid, so adding a
    // png must reuse the one present.
    EXPECT_EQ(png_defaults, 1u);

    // The drawings: extent in EMU, ids after the template's 7, blips pointing at the new parts.
    std::vector<pugi::xml_node> inlines;
    for (pugi::xpath_node found : saved.document->select_nodes("//wp:inline"))
        inlines.push_back(found.node());
    // Index 0 is the template's drawing, and the added ones are 1 and 2. The assertion guards the
    // indexing below.
    ASSERT_EQ(inlines.size(), 3u);
    // One centimetre is 360000 EMU, so 13.73 cm gives 4942800, 10.3 cm gives 3708000 and 10 cm
    // gives 3600000.
    EXPECT_STREQ(inlines[1].child("wp:extent").attribute("cx").value(), "4942800");
    EXPECT_STREQ(inlines[1].child("wp:extent").attribute("cy").value(), "3708000");
    EXPECT_STREQ(inlines[2].child("wp:extent").attribute("cx").value(), "3600000");
    EXPECT_STREQ(inlines[1].child("wp:docPr").attribute("id").value(), "8");
    EXPECT_STREQ(inlines[2].child("wp:docPr").attribute("id").value(), "9");
    std::set<std::string> targets;
    for (std::size_t i = 1; i < 3; ++i) {
        const pugi::xml_node picture = inlines[i].child("a:graphic").child("a:graphicData").child("pic:pic");
        const std::string id = picture.child("pic:blipFill").child("a:blip").attribute("r:embed").value();
        // Checked before the lookup below, because operator[] would add an empty target for an
        // unknown id and hide the broken link.
        ASSERT_TRUE(image_targets.contains(id)) << id;
        targets.insert(image_targets[id]);
        // The size is written twice, in wp:extent and in the picture's own a:ext, and both must
        // agree.
        EXPECT_STREQ(picture.child("pic:spPr").child("a:xfrm").child("a:ext").attribute("cx").value(),
                     inlines[i].child("wp:extent").attribute("cx").value());
        // The id is repeated as well: pic:cNvPr carries the number of its drawing's wp:docPr.
        EXPECT_STREQ(picture.child("pic:nvPicPr").child("pic:cNvPr").attribute("id").value(),
                     inlines[i].child("wp:docPr").attribute("id").value());
    }
    // Targets are relative to the word folder, hence no "word/" in front. Comparing sets shows
    // that each picture has its own part, not which has which.
    EXPECT_EQ(targets, (std::set<std::string>{"media/image2.png", "media/image3.png"}));
}

TEST_F(Pictures, KindComesFromTheFirstBytes)
{
    struct Row {
        const char* file;
        std::string bytes;
        const char* part;
        const char* content_type;
        int compression;
    };
    // The file names mislead or say nothing: a png named .jpg, a jpeg named .dat and a gif with no
    // extension. The part's extension follows the bytes, and the numbering runs on across kinds
    // from 2 to 5. PNG, JPEG and GIF data is compressed already and is stored, while BMP is
    // deflated.
    const Row rows[] = {
        {"png_named_jpg.jpg", word_test::png_bytes(), "word/media/image2.png", "image/png", ZIP_CM_STORE},
        {"jpeg.dat", std::string("\xff\xd8\xff\xe0", 4) + std::string(20, 'j'), "word/media/image3.jpeg", "image/jpeg",
         ZIP_CM_STORE},
        {"gif", std::string("GIF89a") + std::string(20, 'g'), "word/media/image4.gif", "image/gif", ZIP_CM_STORE},
        {"drawing.bmp", word_test::bmp_bytes(), "word/media/image5.bmp", "image/bmp", ZIP_CM_DEFLATE},
    };
    for (const Row& row : rows)
        add(image(row.file, row.bytes), 1, 1);
    const word_test::Saved saved = word_test::save_and_read(*document, out);
    const auto types = saved.part("[Content_Types].xml");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(saved.entries.contains(row.part));
        EXPECT_EQ(saved.entries.at(row.part).data, row.bytes);
        EXPECT_EQ(saved.entries.at(row.part).compression, row.compression);
        // Takes what follows the last dot of the part name, so "word/media/image3.jpeg" gives
        // "jpeg", the key of its Default entry.
        const std::string extension = std::string(row.part).substr(std::string(row.part).rfind('.') + 1);
        const pugi::xml_node entry =
            types->child("Types").find_child_by_attribute("Default", "Extension", extension.c_str());
        // If no Default matches, pugixml returns a null node whose attribute reads as an empty
        // string, so the comparison fails without a crash.
        EXPECT_STREQ(entry.attribute("ContentType").value(), row.content_type);
    }
}

TEST_F(Pictures, UnreadableOrUnknownImagesFailWhenAdded)
{
    struct Row {
        const char* name;
        std::filesystem::path file;
        const char* expected;
    };
    // An empty file can be read, so it counts as an unsupported format and not as an unreadable
    // picture.
    const Row rows[] = {
        {"missing", folder / "missing.png", "無法讀取圖片"},
        {"not_an_image", image("text.png", "just text"), "不支援的圖片格式"},
        {"empty", image("empty.png", ""), "不支援的圖片格式"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            add(row.file, 1, 1);
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const tessivar::DocxError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(row.expected), std::string::npos) << text;
            // The message must also name the file, so that a user with several pictures can tell
            // which one failed.
            EXPECT_NE(text.find(row.file.filename().string()), std::string::npos) << text;
        }
    }
    // The image itself is valid here; the zero width alone has to be refused.
    EXPECT_THROW(add(image("ok.png", word_test::png_bytes()), 0, 1), tessivar::DocxError);
    // Nothing half-added: the package has no new media part.
    const word_test::Saved saved = word_test::save_and_read(*document, out);
    EXPECT_FALSE(saved.entries.contains("word/media/image2.png"));
}

TEST(PicturesAcrossParts, IdsComeAfterEveryDrawingOfHeadersFootersAndNotes)
{
    const auto drawing = [](const char* id) {
        return std::string(R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="1" cy="1"/><wp:docPr id=")") + id +
               R"(" name="old"/></wp:inline></w:drawing></w:r></w:p>)";
    };
    // Starts with a space because it is appended directly after the w declaration in the root tags
    // below.
    const std::string wp = R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")";
    const std::string w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    // The ids are 2 in the body, 3 in the header, 9 in the footer and 5 in a footnote. Looking at
    // the body alone would give the new pictures 3 and 4, and 3 would clash with the header.
    word_test::Parts parts = word_test::template_parts(drawing("2"));
    parts["word/header1.xml"] = "<w:hdr " + w + wp + ">" + drawing("3") + "</w:hdr>";
    parts["word/footer1.xml"] = "<w:ftr " + w + wp + ">" + drawing("9") + "</w:ftr>";
    parts["word/footnotes.xml"] = "<w:footnotes " + w + wp + "><w:footnote w:id=\"1\">" + drawing("5") + "</w:footnote></w:footnotes>";
    std::string& relationships = parts["word/_rels/document.xml.rels"];
    // The footer and footnotes get their relationships here, which ties them to the document. The
    // header's is not added, as the template comes with a header1.xml.
    relationships.insert(relationships.find("</Relationships>"),
                         R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/>)"
                         R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/>)");
    TempDir folder;
    word_test::write_zip(folder / "t.docx", parts);
    WordDocument document = WordDocument::open(folder / "t.docx");
    support::write_file(folder / "p.png", word_test::png_bytes());
    for (int i = 0; i < 2; ++i)
        document.add_paragraph().add_run().add_picture(folder / "p.png", Length::from_cm(1), Length::from_cm(1));

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    std::vector<std::string> ids;
    // Skips the drawings that were there before, all named "old", leaving the two added ones.
    for (pugi::xpath_node found : saved.document->select_nodes("//wp:inline[wp:docPr/@name!='old']")) {
        ids.push_back(found.node().child("wp:docPr").attribute("id").value());
        EXPECT_EQ(ids.back(), found.node().select_node(".//pic:cNvPr").node().attribute("id").value());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "11"})) << "after the footer's 9";
}

TEST(PicturesWithoutNamespaces, DeclareTheirPrefixesThemselves)
{
    TempDir folder;
    // The second argument replaces the namespace declarations of the document's root; w and r are
    // declared, wp is not.
    word_test::write_zip(folder / "t.docx",
                         word_test::template_parts("<w:p/>", R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"));
    WordDocument document = WordDocument::open(folder / "t.docx");
    support::write_file(folder / "p.png", word_test::png_bytes());
    // The list is a temporary copy, but its paragraphs are handles to the document's nodes, so the
    // picture lands in the document.
    document.paragraphs().front().add_run().add_picture(folder / "p.png", Length::from_cm(1), Length::from_cm(1));
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node inline_ = saved.document->select_node("//wp:inline").node();
    // pugixml does not resolve namespaces and would read an undeclared prefix without complaint,
    // so the declaration is checked directly.
    EXPECT_STREQ(inline_.attribute("xmlns:wp").value(),
                 "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
}

TEST(ManyPictures, MoreThanTheOpenFileLimitSaveFine)
{
    TempDir folder;
    WordDocument document = WordDocument::open(word_test::write_template(folder, "<w:p/>"));
    const std::filesystem::path file = folder / "p.png";
    support::write_file(file, word_test::png_bytes());
    // More than 1024, a common default limit for open files per process. Saving would fail there
    // if each picture kept its file open until the end.
    constexpr int count = 1200;
    for (int i = 0; i < count; ++i)
        document.add_paragraph().add_run().add_picture(file, Length::from_cm(1), Length::from_cm(1));
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    // The template has no media, so numbering starts at 1. Adding the same file 1200 times still
    // makes a part for each picture, up to image1200.png.
    EXPECT_TRUE(saved.entries.contains("word/media/image1200.png"));
    std::set<std::string> ids;
    for (pugi::xpath_node found : saved.document->select_nodes("//wp:docPr"))
        ids.insert(found.node().attribute("id").value());
    // The set has 1200 members only if no drawing id was given out twice.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count));
}

}  // namespace
