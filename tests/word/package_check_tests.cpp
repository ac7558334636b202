// The package check the report tests rely on finds each fault it names, and
// nothing in a sound package.

#include "docx_fixture.hpp"

#include <support/package_check.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using support::TempDir;

// Breaks a small, sound document package in one way per table row, writes it to a zip and compares
// what package_faults reports with the row. The row's lambda edits the part texts in memory,
// mostly through replace_once, before write_zip makes a file of them. replace_once changes the
// first match and fails the test when there is none, so a changed template cannot quietly turn a
// row into a sound package. Its ASSERT returns from replace_once alone; the row then still runs to
// its own checks.
void replace_once(std::string& text, const std::string& old_text, const std::string& new_text)
{
    const auto at = text.find(old_text);
    ASSERT_NE(at, std::string::npos) << old_text;
    text.replace(at, old_text.size(), new_text);
}

// The a and pic prefixes are declared here but wp is not, so the part this is pasted into must
// declare wp. wp:docPr and pic:cNvPr share the id 4, which the check accepts within one drawing.
const std::string picture =
    R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="1" cy="1"/><wp:docPr id="4" name="p"/>)"
    R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="x">)"
    R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:nvPicPr>)"
    R"(<pic:cNvPr id="4" name="p"/></pic:nvPicPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";

TEST(PackageCheck, FindsEachFaultItNames)
{
    const struct {
        const char* name;
        std::function<void(word_test::Parts&)> break_it;
        const char* expected;   // a piece of the one fault reported
    } cases[] = {
        {"a sound package", [](word_test::Parts&) {}, nullptr},
        {"a part that is not XML", [](word_test::Parts& parts) { parts["word/settings.xml"] = "<w:settings"; },
         "word/settings.xml: not well-formed XML"},
        {"an undeclared prefix",
         [](word_test::Parts& parts) { replace_once(parts["word/document.xml"], "<w:p>", "<w:p><v:shape/>"); },
         "the prefix of v:shape is not declared"},
        {"an attribute given twice",
         [](word_test::Parts& parts) { replace_once(parts["word/document.xml"], "<w:p>", R"(<w:p w:rsidR="1" w:rsidR="2">)"); },
         "has w:rsidR twice"},
        {"run properties out of order",
         [](word_test::Parts& parts) {
             // Both elements are allowed in w:rPr; the fault is the order alone, since w:rFonts
             // has to come before w:sz.
             replace_once(parts["word/document.xml"], "<w:r>", R"(<w:r><w:rPr><w:sz w:val="24"/><w:rFonts w:ascii="A"/></w:rPr>)");
         },
         "w:rFonts after w:sz in w:rPr"},
        {"a child the cell properties do not allow",
         [](word_test::Parts& parts) {
             replace_once(parts["word/document.xml"], "<w:p>", R"(<w:tbl><w:tr><w:tc><w:tcPr><w:jc w:val="center"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl><w:p>)");
         },
         "w:jc is not allowed in w:tcPr"},
        {"row properties in any order but the changes last",
         [](word_test::Parts& parts) {
             // w:trHeight before w:cantSplit must raise nothing, as these may stand in any order.
             // The one fault is w:jc, which follows the tracked change w:del.
             replace_once(parts["word/document.xml"], "<w:p>",
                          R"(<w:tbl><w:tr><w:trPr><w:trHeight w:val="1"/><w:cantSplit/><w:del w:id="1" w:author="a"/><w:jc w:val="left"/></w:trPr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p>)");
         },
         "w:jc after w:del in w:trPr"},
        {"an inline drawing out of order",
         [](word_test::Parts& parts) {
             std::string late = picture;
             // Works on a copy, because other rows paste the same constant. Swapping the two
             // elements leaves the ids equal, so the order is the single fault.
             replace_once(late, R"(<wp:extent cx="1" cy="1"/><wp:docPr id="4" name="p"/>)", R"(<wp:docPr id="4" name="p"/><wp:extent cx="1" cy="1"/>)");
             replace_once(parts["word/document.xml"], "<w:p>", late + "<w:p>");
         },
         "wp:extent after wp:docPr in wp:inline"},
        {"a relationship to a missing part",
         [](word_test::Parts& parts) {
             // The target is resolved from the folder of word/document.xml, so "../missing.xml"
             // becomes missing.xml at the package root, the name the message gives.
             replace_once(parts["word/_rels/document.xml.rels"], R"(Target="settings.xml")", R"(Target="../missing.xml")");
         },
         "rId2 names missing.xml, which is not in the package"},
        {"a reference without a relationship",
         [](word_test::Parts& parts) { replace_once(parts["word/document.xml"], R"(r:id="rId3")", R"(r:id="rId9")"); },
         R"(r:id="rId9" has no relationship)"},
        {"a part without a content type",
         [](word_test::Parts& parts) { parts["word/media/image1.png"] = word_test::png_bytes(); },
         "word/media/image1.png: no content type"},
        {"a drawing id in the body and in a header",
         [](word_test::Parts& parts) {
             replace_once(parts["word/document.xml"], "<w:p>", picture + "<w:p>");
             // The header needs the wp prefix before the picture goes in; otherwise an undeclared
             // prefix would be reported besides the repeated id.
             replace_once(parts["word/header1.xml"], "<w:hdr ",
                          R"(<w:hdr xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )");
             replace_once(parts["word/header1.xml"], "<w:p>", picture + "<w:p>");
         },
         "the drawing id 4 is used in"},
        {"a picture whose id is not its drawing's",
         [](word_test::Parts& parts) {
             std::string zero = picture;
             // Changes the inner id only. wp:docPr keeps 4, so the two no longer match.
             replace_once(zero, R"(<pic:cNvPr id="4")", R"(<pic:cNvPr id="0")");
             replace_once(parts["word/document.xml"], "<w:p>", zero + "<w:p>");
         },
         "pic:cNvPr id 0 in the drawing of id 4"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        word_test::Parts parts = word_test::template_parts("<w:p><w:r><w:t>text</w:t></w:r></w:p>");
        row.break_it(parts);
        word_test::write_zip(folder / "t.docx", parts);
        const std::vector<std::string> faults = support::package_faults(folder / "t.docx");
        // A null expectation marks the sound package, where the whole list must be empty;
        // comparing vectors prints any fault found.
        if (!row.expected) {
            EXPECT_EQ(faults, std::vector<std::string>{});
            continue;
        }
        // Exactly one fault is required, so a check that also reports side effects of the same
        // break fails here. The assertion also keeps front() from being called on an empty list.
        ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
        EXPECT_NE(faults.front().find(row.expected), std::string::npos) << faults.front();
    }
}

}  // namespace
