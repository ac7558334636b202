// Word_Model::Document as the engine drives it: versions, the queue of
// replacements and its order, and what happens without a document.

#include "docx_fixture.hpp"

#include <toolkit/word/word_model.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using support::TempDir;

// The format shared by the replacements in these tests. The first test follows its size 21 and
// line spacing 39 into the saved XML as 42 and 780, so a change here needs the same change there.
const tessivar::SetFormat date_part{
    .new_font_name = "Times New Roman",
    .new_font_name_Chinese = "新細明體",
    .new_font_size = 21,
    .line_spacing = 39,
    .new_alignment = tessivar::Alignment::left,
};

// Closes every paragraph with "|", so paragraph boundaries and empty paragraphs show in the
// comparison: paragraphs "a" and "" give "a||".
std::string texts_of(const tessivar::docx::WordDocument& document)
{
    std::string texts;
    for (const tessivar::docx::Paragraph& paragraph : document.paragraphs())
        texts += paragraph.text() + "|";
    return texts;
}

// Googletest builds a new fixture for each test, so no template or queued replacement passes from
// one test to another. `document` is declared after `folder` and therefore destroyed before it.
class WordModel : public testing::Test {
protected:
    void open(std::string_view body)
    {
        // The version has to be registered before it is run; a name without a template makes
        // run_version throw, as UnknownVersionIsAnError shows.
        document.set_word_version_path("專利", word_test::write_template(folder, body));
        document.run_version("專利", {.save_path = folder.path()});
    }
    TempDir folder;
    tessivar::Word_Model::Document document;
};

TEST_F(WordModel, QueuedReplacementsRunInOrderAndEmptyTheQueue)
{
    // The first two placeholders share one run with other text and the third has its own run, so a
    // replacement has to cope with several placeholders in a single run.
    open(R"(<w:p><w:r><w:t>$$$D1$$$年$$$D2$$$月</w:t></w:r><w:r><w:t>$$$D3$$$日</w:t></w:r></w:p><w:p><w:r><w:t>X</w:t></w:r></w:p>)");
    document.set("$$$D1$$$", "2024", date_part);
    document.set("$$$D2$$$", "03", date_part);
    document.set("$$$D3$$$", "05", date_part);
    // Queued after X → Y, so it sees what the first one wrote.
    document.set("X", "Y", date_part);
    // Order decides the result: X becomes Y, then Z. Run the other way round, Y → Z would find
    // nothing and the paragraph would end as "Y".
    document.set("Y", "Z", date_part);
    document.execute_set();
    EXPECT_EQ(texts_of(document.doc()), "2024年03月05日|Z|");

    // The queue is empty now: a placeholder queued again finds nothing to redo.
    document.execute_set();
    EXPECT_EQ(texts_of(document.doc()), "2024年03月05日|Z|");

    // The formatting is checked in the saved XML, since texts_of shows only the characters.
    const word_test::Saved saved = word_test::save_and_read(document.doc(), folder);
    const pugi::xml_node first = saved.document->child("w:document").child("w:body").child("w:p");
    // 39 pt exact: 780 twips; 21 pt: 42 half-points.
    EXPECT_STREQ(first.child("w:pPr").child("w:spacing").attribute("w:line").value(), "780");
    EXPECT_STREQ(first.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(), "exact");
    for (pugi::xml_node run : first.children("w:r")) {
        // Picks the runs that hold a replaced value: "2024" has a digit at position 0, while text
        // such as "年" gives npos and is passed over.
        if (std::string_view(run.child("w:t").child_value()).find_first_of("0123456789") != 0)
            continue;
        SCOPED_TRACE(run.child("w:t").child_value());
        EXPECT_STREQ(run.child("w:rPr").child("w:sz").attribute("w:val").value(), "42");
        EXPECT_STREQ(run.child("w:rPr").child("w:rFonts").attribute("w:eastAsia").value(), "新細明體");
        EXPECT_STREQ(run.child("w:rPr").child("w:rFonts").attribute("w:ascii").value(), "Times New Roman");
    }
}

TEST_F(WordModel, MissingPlaceholderChangesNothing)
{
    const std::string body = R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>no placeholder here</w:t></w:r></w:p>)";
    open(body);
    document.set("$$$A1$$$", "檢索前案", date_part);
    document.set("", "an empty placeholder finds nothing", date_part);
    EXPECT_NO_THROW(document.execute_set());
    const word_test::Saved saved = word_test::save_and_read(document.doc(), folder);
    // Compares the whole body, so the bold property and the text must both survive and date_part
    // must not have been applied to the run.
    EXPECT_EQ(word_test::body_canonical(*saved.document), word_test::canonical_fragment(body));
}

TEST_F(WordModel, LineFeedsAndTabsOfTheNewTextBecomeBreaksAndTabs)
{
    open(R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)");
    document.set("$$$A1$$$", "a\nb\tc", date_part);
    document.execute_set();
    const word_test::Saved saved = word_test::save_and_read(document.doc(), folder);
    const pugi::xml_node run = saved.document->child("w:document").child("w:body").child("w:p").child("w:r");
    std::string shape;
    // Joins the names of the run's children in order, so one comparison covers both which elements
    // there are and where they stand: three texts parted by a break and a tab, after the run's
    // properties.
    for (pugi::xml_node child : run.children())
        shape += std::string(child.name()) + ";";
    EXPECT_EQ(shape, "w:rPr;w:t;w:br;w:t;w:tab;w:t;");
    EXPECT_EQ(document.doc().paragraphs().front().text(), "a\nb\tc");
}

TEST_F(WordModel, NewTextHoldingTheOldOneIsReplacedOnce)
{
    open(R"(<w:p><w:r><w:t>A-A</w:t></w:r></w:p>)");
    // The new text contains the old one, so a search that began again at the start of the
    // paragraph would keep finding "A" in its own output. "AA-AA" shows that each original "A" was
    // replaced exactly once.
    document.set("A", "AA", date_part);
    document.execute_set();
    EXPECT_EQ(document.doc().paragraphs().front().text(), "AA-AA");
}

TEST_F(WordModel, UnknownVersionIsAnError)
{
    document.set_word_version_path("專利", word_test::write_template(folder, "<w:p/>"));
    try {
        document.run_version("商標", {.save_path = folder.path()});
        // Reached only when run_version returns normally; without it a missing error would let the
        // test pass.
        FAIL() << "no error";
    } catch (const tessivar::DocxError& error) {
        EXPECT_NE(std::string(error.what()).find("商標"), std::string::npos) << error.what();
    }
}

TEST_F(WordModel, NoDocumentBeforeRunVersion)
{
    // open() is deliberately not called here, so the fixture's document has no version running.
    EXPECT_THROW(document.doc(), std::logic_error);
    EXPECT_THROW(document.output("檢索報告"), std::logic_error);
    // An empty queue is not even looked at, so there is no document to miss.
    EXPECT_NO_THROW(document.execute_set());
}

TEST_F(WordModel, RunVersionOpensAFreshDocumentEachTime)
{
    open(R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)");
    document.doc().add_page_break();
    document.set("$$$A1$$$", "stale", date_part);
    document.run_version("專利", {.save_path = folder.path()});
    // The page break was added to the first document only, so a single paragraph shows that the
    // template was opened anew.
    EXPECT_EQ(document.doc().paragraphs().size(), 1u);
    document.execute_set();   // the queue went with the old document
    EXPECT_EQ(document.doc().paragraphs().front().text(), "$$$A1$$$");
}

}  // namespace
