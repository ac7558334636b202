// Placeholder replacement through WordDocument::replace: placeholders split
// over runs, in the body and in table cells, with the formatting they get and
// the neighbouring text keeping its own; several replacements in their order.

#include "docx_fixture.hpp"

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using support::TempDir;
using tessivar::docx::Length;
using tessivar::docx::Replacement;
using tessivar::docx::WordDocument;

// `old_text` → `new_text` as the engine's heading is set: both fonts, 14 pt, exactly 14 pt apart.
Replacement heading(std::string old_text = "$$$A1$$$", std::string new_text = "檢索前案")
{
    // Designated initialisers have to follow the order in which Replacement declares its members,
    // and a member left out keeps its default. The two fonts end in different attributes of one
    // w:rFonts: the Latin one in w:ascii and w:hAnsi, the East Asian one in w:eastAsia, as
    // heading_run spells out.
    return {.old_text = std::move(old_text),
            .new_text = std::move(new_text),
            .latin_font = "Calibri",
            .east_asian_font = "標楷體",
            .size = Length::from_pt(14),
            .exact_line_spacing = Length::from_pt(14),
            .alignment = tessivar::Alignment::left};
}

// `old_text` → `new_text` as a date part at a ratio of 1.5: 21 pt, exactly 39 pt apart.
Replacement date_part(std::string old_text, std::string new_text)
{
    // In the file's units 21 pt is 42 half-points and 39 pt is 780 twips; the ordering test below
    // looks for just these numbers, so a change here has to be made there too.
    return {.old_text = std::move(old_text),
            .new_text = std::move(new_text),
            .latin_font = "Times New Roman",
            .east_asian_font = "新細明體",
            .size = Length::from_pt(21),
            .exact_line_spacing = Length::from_pt(39),
            .alignment = tessivar::Alignment::left};
}

// Ends each paragraph with a bar instead of only separating them, so an empty paragraph still
// shows: "a" followed by an empty one gives "a||".
std::string texts_of(const WordDocument& document)
{
    std::string texts;
    for (const tessivar::docx::Paragraph& paragraph : document.paragraphs())
        texts += paragraph.text() + "|";
    return texts;
}

// The run the engine's heading becomes: fonts, 14 pt as 28 half-points.
std::string heading_run(std::string_view extra_properties, std::string_view text)
{
    // The order is part of what is compared: fonts first, then the properties kept from the old
    // run, then the sizes. extra_properties can therefore only hold elements that belong between
    // w:rFonts and w:sz, such as <w:b/>. The text goes in unescaped, so it must not contain & or
    // <.
    return R"(<w:r><w:rPr><w:rFonts w:ascii="Calibri" w:eastAsia="標楷體" w:hAnsi="Calibri"/>)" +
           std::string(extra_properties) + R"(<w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr>)" +
           R"(<w:t xml:space="preserve">)" + std::string(text) + "</w:t></w:r>";
}

// 14 pt times 20 is 280 twips. This fits only paragraphs that had no properties of their own;
// where the template already has a w:pPr, as with w:before="120", the expected body writes out the
// merged element instead.
constexpr std::string_view heading_paragraph_properties =
    R"(<w:pPr><w:spacing w:line="280" w:lineRule="exact"/><w:jc w:val="left"/></w:pPr>)";

// One row of the table-driven test. Both bodies are raw WordprocessingML fragments, so the
// expected one has to list what stays as well as what changes.
struct Case {
    // Becomes part of the GoogleTest test name, so it has to be unique among the rows and made of
    // ASCII letters, digits and underscores.
    const char* name;
    std::string body;       // the template's body, before its sectPr
    std::string expected;   // the body after "$$$A1$$$" → "檢索前案", without the sectPr
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class Replacing : public testing::TestWithParam<Case> {};

// Compares the whole body and not just the new run, so a row also fails when neighbouring text,
// markers or containers are lost, moved or restyled.
TEST_P(Replacing, ReplacesThePlaceholderWithItsFormatting)
{
    const Case& row = GetParam();
    TempDir folder;
    // folder is declared before the document and so is destroyed after it; the template file is
    // there for as long as the document is.
    WordDocument document = WordDocument::open(word_test::write_template(folder, row.body));
    const std::vector<Replacement> replacements{heading()};
    document.replace(replacements);

    // The result is read back from a saved package, so the row covers the writing of the document
    // as well as the change to its tree.
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    EXPECT_EQ(word_test::body_canonical(*saved.document), word_test::canonical_fragment(row.expected));
}

// The new run takes its remaining formatting from the run where the placeholder starts. In the
// proofing case "$$$" is bold, "A" italic and the last "$$$" underlined: the heading becomes bold,
// the emptied runs disappear, and " after" stays underlined. Proofing marks, bookmarks and content
// controls between the pieces survive and follow the new run, even when a control is left empty. A
// run that also holds a text box is split, with the box in a run of its own, and the placeholder
// inside the box is replaced too.
const Case cases[] = {
    {"one_run",
     R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) + heading_run("", "檢索前案") + "</w:p>"},
    {"split_over_runs_with_proofing_and_bookmark",
     R"(<w:p><w:pPr><w:spacing w:before="120"/></w:pPr>)"
     R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Before $$$</w:t></w:r>)"
     R"(<w:proofErr w:type="spellStart"/>)"
     R"(<w:r><w:rPr><w:i/></w:rPr><w:t>A</w:t></w:r><w:r><w:t>1</w:t></w:r>)"
     R"(<w:proofErr w:type="spellEnd"/><w:bookmarkStart w:id="0" w:name="mark"/>)"
     R"(<w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t xml:space="preserve">$$$ after</w:t></w:r>)"
     R"(<w:bookmarkEnd w:id="0"/></w:p>)",
     std::string(R"(<w:p><w:pPr><w:spacing w:before="120" w:line="280" w:lineRule="exact"/><w:jc w:val="left"/></w:pPr>)") +
         R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Before </w:t></w:r>)" + heading_run("<w:b/>", "檢索前案") +
         R"(<w:proofErr w:type="spellStart"/><w:proofErr w:type="spellEnd"/><w:bookmarkStart w:id="0" w:name="mark"/>)"
         R"(<w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t xml:space="preserve"> after</w:t></w:r>)"
         R"(<w:bookmarkEnd w:id="0"/></w:p>)"},
    {"split_inside_one_run_over_two_texts",
     R"(<w:p><w:r><w:t>x$$$A</w:t><w:t>1$$$y</w:t></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) +
         R"(<w:r><w:t xml:space="preserve">x</w:t></w:r>)" + heading_run("", "檢索前案") +
         R"(<w:r><w:t xml:space="preserve">y</w:t></w:r></w:p>)"},
    {"in_a_table_cell_split_over_runs",
     R"(<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p>)"
     R"(<w:r><w:t>$$$A</w:t></w:r><w:proofErr w:type="gramStart"/><w:r><w:t>1$$$</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>)",
     std::string(R"(<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p>)") +
         std::string(heading_paragraph_properties) + heading_run("", "檢索前案") +
         R"(<w:proofErr w:type="gramStart"/></w:p></w:tc></w:tr></w:tbl><w:p/>)"},
    {"in_a_nested_table",
     R"(<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl><w:p/>)",
     std::string(R"(<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p>)") + std::string(heading_paragraph_properties) +
         heading_run("", "檢索前案") + R"(</w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl><w:p/>)"},
    {"twice_in_one_paragraph",
     R"(<w:p><w:r><w:t>$$$A1$$$ and $$$A1$$$</w:t></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) + heading_run("", "檢索前案") +
         R"(<w:r><w:t xml:space="preserve"> and </w:t></w:r>)" + heading_run("", "檢索前案") + "</w:p>"},
    {"inside_a_hyperlink",
     R"(<w:p><w:hyperlink r:id="rId9"><w:r><w:t>$$$A1$$$</w:t></w:r></w:hyperlink></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) + R"(<w:hyperlink r:id="rId9">)" +
         heading_run("", "檢索前案") + "</w:hyperlink></w:p>"},
    {"split_over_nested_content_controls",
     R"(<w:p><w:r><w:t>$$$A</w:t></w:r><w:sdt><w:sdtPr/><w:sdtContent><w:sdt><w:sdtContent><w:r><w:t>1$</w:t></w:r>)"
     R"(</w:sdtContent></w:sdt></w:sdtContent></w:sdt><w:r><w:t xml:space="preserve">$$ after</w:t></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) + heading_run("", "檢索前案") +
         R"(<w:sdt><w:sdtPr/><w:sdtContent><w:sdt><w:sdtContent/></w:sdt></w:sdtContent></w:sdt>)"
         R"(<w:r><w:t xml:space="preserve"> after</w:t></w:r></w:p>)"},
    {"in_a_text_box_of_a_replaced_run",
     R"(<w:p><w:r><w:t>$$$A1$$$</w:t><w:pict><v:shape><v:textbox><w:txbxContent>)"
     R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) + heading_run("", "檢索前案") +
         "<w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p>" + std::string(heading_paragraph_properties) +
         heading_run("", "檢索前案") + "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>"},
    {"theme_fonts_of_the_old_run_give_way",
     R"(<w:p><w:r><w:rPr><w:rFonts w:asciiTheme="minorHAnsi" w:eastAsiaTheme="minorEastAsia" w:hint="eastAsia"/><w:sz w:val="20"/></w:rPr><w:t>$$$A1$$$</w:t></w:r></w:p>)",
     std::string("<w:p>") + std::string(heading_paragraph_properties) +
         R"(<w:r><w:rPr><w:rFonts w:ascii="Calibri" w:eastAsia="標楷體" w:hAnsi="Calibri" w:hint="eastAsia"/><w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr>)"
         R"(<w:t xml:space="preserve">檢索前案</w:t></w:r></w:p>)"},
};

// The generator puts the row's name in place of an index, which gives for example
// Placeholders/Replacing.ReplacesThePlaceholderWithItsFormatting/one_run, a name that can be used
// in a filter.
INSTANTIATE_TEST_SUITE_P(Placeholders, Replacing, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& case_info) { return std::string(case_info.param.name); });

// GoogleTest builds a new fixture for each test, so no test finds files in the folder that another
// one saved.
class Replacements : public testing::Test {
protected:
    WordDocument open(std::string_view body) { return WordDocument::open(word_test::write_template(folder, body)); }
    TempDir folder;
};

TEST_F(Replacements, RunInOrderEachSeeingWhatTheOnesBeforeWrote)
{
    // The first run holds two placeholders. Once $$$D1$$$ is replaced that run is split, and
    // $$$D2$$$ has to be found in the remainder, "年$$$D2$$$月".
    WordDocument document =
        open(R"(<w:p><w:r><w:t>$$$D1$$$年$$$D2$$$月</w:t></w:r><w:r><w:t>$$$D3$$$日</w:t></w:r></w:p><w:p><w:r><w:t>X</w:t></w:r></w:p>)");
    // Y → Z comes after X → Y, so it sees what that one wrote.
    const std::vector<Replacement> replacements{date_part("$$$D1$$$", "2024"), date_part("$$$D2$$$", "03"),
                                                date_part("$$$D3$$$", "05"), date_part("X", "Y"), date_part("Y", "Z")};
    // The count is the sum over the whole list: three date parts, X to Y, and Y to Z. If each
    // replacement searched the original text, the last would find no Y and the sum would be 4.
    EXPECT_EQ(document.replace(replacements), 5u);
    EXPECT_EQ(texts_of(document), "2024年03月05日|Z|");

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node first = saved.document->child("w:document").child("w:body").child("w:p");
    // 39 pt exact: 780 twips; 21 pt: 42 half-points.
    EXPECT_STREQ(first.child("w:pPr").child("w:spacing").attribute("w:line").value(), "780");
    EXPECT_STREQ(first.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(), "exact");
    // The separators 年, 月 and 日 sit in runs of their own and keep the template's plain formatting,
    // so only runs that begin with a digit are checked for the new fonts and size.
    for (pugi::xml_node run : first.children("w:r")) {
        // Comparing with 0 also skips runs without a digit, for which find_first_of gives npos.
        if (std::string_view(run.child("w:t").child_value()).find_first_of("0123456789") != 0)
            continue;
        SCOPED_TRACE(run.child("w:t").child_value());
        EXPECT_STREQ(run.child("w:rPr").child("w:sz").attribute("w:val").value(), "42");
        EXPECT_STREQ(run.child("w:rPr").child("w:rFonts").attribute("w:eastAsia").value(), "新細明體");
        EXPECT_STREQ(run.child("w:rPr").child("w:rFonts").attribute("w:ascii").value(), "Times New Roman");
    }
}

// Covers both ways of finding nothing: a placeholder that is not in the text, and an empty one,
// which as a plain substring would match at every position.
TEST_F(Replacements, MissingOrEmptyPlaceholderChangesNothing)
{
    const std::string body = R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>no placeholder here</w:t></w:r></w:p>)";
    WordDocument document = open(body);
    const std::vector<Replacement> replacements{heading(), heading("", "an empty placeholder finds nothing")};
    EXPECT_EQ(document.replace(replacements), 0u);
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    // The body has to come back without the heading's spacing and alignment: paragraph formatting
    // is applied only where a match was made, not to each paragraph searched.
    EXPECT_EQ(word_test::body_canonical(*saved.document), word_test::canonical_fragment(body));
}

TEST_F(Replacements, LineFeedsAndTabsOfTheNewTextBecomeBreaksAndTabs)
{
    WordDocument document = open(R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)");
    const std::vector<Replacement> replacements{heading("$$$A1$$$", "a\nb\tc")};
    document.replace(replacements);
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node run = saved.document->child("w:document").child("w:body").child("w:p").child("w:r");
    std::string shape;
    // Joins the element names in document order, so one comparison checks both the kinds of the
    // children and their sequence.
    for (pugi::xml_node child : run.children())
        shape += std::string(child.name()) + ";";
    // The three letters get a w:t each with the break and the tab between them, all in one run, so
    // the single w:rPr formats every piece.
    EXPECT_EQ(shape, "w:rPr;w:t;w:br;w:t;w:tab;w:t;");
    // Reading the text turns w:br and w:tab back into the characters they came from.
    EXPECT_EQ(document.paragraphs().front().text(), "a\nb\tc");
}

// The search has to go on behind the text just written. Starting again at "AA" would find "A" in
// it each time and never end.
TEST_F(Replacements, NewTextHoldingTheOldOneIsReplacedOnce)
{
    WordDocument document = open(R"(<w:p><w:r><w:t>A-A</w:t></w:r></w:p>)");
    const std::vector<Replacement> replacements{heading("A", "AA")};
    // Two matches, one on each side of the hyphen; the letters that were inserted are not counted.
    EXPECT_EQ(document.replace(replacements), 2u);
    EXPECT_EQ(document.paragraphs().front().text(), "AA-AA");
}

}  // namespace
