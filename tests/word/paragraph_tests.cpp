// The body's paragraphs and runs: text as read, text as written (always
// valid XML), fonts, sizes, alignment and page breaks.

#include "docx_fixture.hpp"

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

namespace {

using tessivar::Alignment;
using tessivar::docx::Length;
using tessivar::docx::Paragraph;
using tessivar::docx::WordDocument;
using support::TempDir;

// Opens a template with this body anew for each test, changes it through Paragraph and Run
// handles, and checks either the live XML nodes or the document after a save and a read back. The
// body has two paragraphs of its own with a table between them, so whatever a test appends starts
// at index 2. The second paragraph mixes a line break, a tab, a hyperlink and a tracked deletion
// to exercise the reading of text.
constexpr const char* body =
    R"(<w:p><w:r><w:t>first</w:t></w:r></w:p>)"
    R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>in a cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:r><w:t xml:space="preserve">line </w:t><w:br/><w:t>two</w:t><w:tab/></w:r>)"
    R"(<w:hyperlink r:id="rId1"><w:r><w:t>link</w:t></w:r></w:hyperlink>)"
    R"(<w:del w:id="1" w:author="x"><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>)";

class Paragraphs : public testing::Test {
protected:
    // Must stay declared before document: members are initialized in order, and the template is
    // written into this folder while document is being built.
    TempDir folder;
    WordDocument document = WordDocument::open(word_test::write_template(folder, body));
};

TEST_F(Paragraphs, BodyParagraphsInOrderWithTheirText)
{
    const std::vector<Paragraph> paragraphs = document.paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);   // the cell's paragraph is not a body paragraph
    EXPECT_EQ(paragraphs[0].text(), "first");
    // w:br reads as a line feed and w:tab as a tab, the run inside the hyperlink counts, and the
    // deleted "gone" does not.
    EXPECT_EQ(paragraphs[1].text(), "line \ntwo\tlink");
    EXPECT_EQ(document.tables().size(), 1u);
}

TEST_F(Paragraphs, PageBreakAndParagraphsGoToTheEndOfTheBody)
{
    const Paragraph page_break = document.add_page_break();
    document.add_paragraph("last");
    const std::vector<Paragraph> paragraphs = document.paragraphs();
    ASSERT_EQ(paragraphs.size(), 4u);
    // The handle returned before "last" was added still equals the node found by a fresh listing.
    EXPECT_EQ(paragraphs[2], page_break);
    EXPECT_EQ(paragraphs[3].text(), "last");

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    // w:sectPr has to remain the last child of w:body, so new paragraphs go in before it. Two
    // siblings back from it, past "last", is the page break.
    const pugi::xml_node section = saved.document->child("w:document").child("w:body").last_child();
    EXPECT_STREQ(section.name(), "w:sectPr");
    EXPECT_EQ(word_test::canonical(section.previous_sibling().previous_sibling()),
              word_test::canonical_xml(R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)"));
}

TEST_F(Paragraphs, TheListIsACopySoTheBodyCanGrowWhileWalkingIt)
{
    std::size_t seen = 0;
    for (const Paragraph& paragraph : document.paragraphs()) {
        if (paragraph.text() == "first")
            document.add_page_break();
        ++seen;
    }
    // A live list would also have visited the page break added during the walk and given 3.
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(document.paragraphs().size(), 3u);
}

TEST_F(Paragraphs, Alignment)
{
    struct Row {
        Alignment alignment;
        const char* value;
    };
    // Justified text is the odd one out: WordprocessingML calls it "both".
    for (const Row& row : {Row{Alignment::left, "left"}, Row{Alignment::center, "center"},
                           Row{Alignment::right, "right"}, Row{Alignment::justify, "both"}}) {
        SCOPED_TRACE(row.value);
        Paragraph paragraph = document.add_paragraph("x");
        paragraph.set_alignment(row.alignment);
        EXPECT_STREQ(paragraph.node().child("w:pPr").child("w:jc").attribute("w:val").value(), row.value);
    }
}

TEST_F(Paragraphs, RunFontsAndSize)
{
    tessivar::docx::Run run = document.add_paragraph().add_run("專利名稱");
    run.set_font_name("Calibri");
    run.set_east_asian_font("標楷體");
    run.set_size(Length::from_pt(12));
    // w:sz counts half-points, so 12 pt becomes 24. The properties were set after the text, yet
    // w:rPr must precede w:t, and w:rFonts must precede w:sz.
    EXPECT_EQ(word_test::canonical(run.node()),
              word_test::canonical_xml(
                  R"(<w:r><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:eastAsia="標楷體"/>)"
                  R"(<w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr><w:t xml:space="preserve">專利名稱</w:t></w:r>)"));
}

TEST_F(Paragraphs, WrittenTextIsAlwaysValidXml)
{
    struct Row {
        const char* name;
        std::string text;
        std::string reads_back;
    };
    // CR LF becomes one line feed and a lone CR becomes one too. Characters XML 1.0 forbids and
    // bytes that are not valid UTF-8 are dropped without a substitute. The control character row
    // is joined from pieces because "\x1fb" would be read as a single escape, and because a
    // literal ends at its NUL when converted to std::string.
    const Row rows[] = {
        {"line_feed_and_tab", "a\nb\tc", "a\nb\tc"},
        {"carriage_returns", "a\r\nb\rc", "a\nb\nc"},
        {"spaces_kept", "  two  spaces  ", "  two  spaces  "},
        {"markup_characters", "x < y && ]]> \"z\"", "x < y && ]]> \"z\""},
        {"control_characters", std::string("a\x01\x0b\x1f") + "b" + std::string(1, '\0') + "c", "abc"},
        {"lone_surrogate", "a\xed\xa0\x80z", "az"},
        {"nonchararacters_fffe_ffff", "a\xef\xbf\xbe\xef\xbf\xbfz", "az"},
        {"broken_utf8", "a\xff\xc3z", "az"},
        {"cjk_and_astral_kept", "專利 \xf0\x9f\x98\x80", "專利 \xf0\x9f\x98\x80"},
    };
    std::vector<Paragraph> written;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Paragraph paragraph = document.add_paragraph();
        paragraph.add_run(row.text);
        EXPECT_EQ(paragraph.text(), row.reads_back);
        written.push_back(paragraph);
    }
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    std::vector<pugi::xml_node> saved_paragraphs;
    for (pugi::xml_node paragraph : saved.document->child("w:document").child("w:body").children("w:p"))
        saved_paragraphs.push_back(paragraph);
    // The template's two paragraphs come first, so row i is saved paragraph 2 + i. With nine rows
    // the total is 11.
    ASSERT_EQ(saved_paragraphs.size(), 2 + std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Reading the text back from the saved file shows that escaping and kept spaces survive
        // the XML parser, which the check on the live paragraph above cannot.
        EXPECT_EQ(Paragraph(saved_paragraphs[2 + i], nullptr).text(), rows[i].reads_back);
    }
}

TEST_F(Paragraphs, SetTextReplacesContentButKeepsFormatting)
{
    tessivar::docx::Run run = document.add_paragraph().add_run("old");
    run.set_size(Length::from_pt(10));
    run.set_text("new\ttext");
    EXPECT_EQ(run.text(), "new\ttext");
    // Replacing the text must leave w:rPr in place and ahead of the new content, or the size would
    // be lost.
    EXPECT_STREQ(run.node().first_child().name(), "w:rPr");
}

}  // namespace
