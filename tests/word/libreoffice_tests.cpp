// One report through a real word processor: LibreOffice renders it to PDF
// and pdftotext finds the texts that were filled in.

#include "docx_fixture.hpp"

#include <support/files.hpp>
#include <support/libreoffice.hpp>

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tessivar::docx::Length;
using support::TempDir;

// Line breaks and gaps in extracted text depend on the page layout, so they are removed before
// searching. Expected strings must be written without spaces as well: "Widget assembly" is looked
// up as "Widgetassembly". Multi-byte UTF-8 characters pass through intact, since none of their
// bytes equals one of these five.
std::string without_whitespace(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r')
            out += c;
    return out;
}

TEST(LibreOffice, RendersTheFilledReport)
{
    if (const auto missing = support::missing_programs({"soffice", "pdftotext"}))
        GTEST_SKIP() << *missing;
    TempDir folder;
    // The first marker is split over two runs, one of them bold, with a proofing mark between
    // them, so replacement has to match across runs. The second paragraph holds three markers in a
    // single run with text between them.
    tessivar::docx::WordDocument document = tessivar::docx::WordDocument::open(word_test::write_template(
        folder, R"(<w:p><w:r><w:t>$$$A</w:t></w:r><w:proofErr w:type="spellStart"/><w:r><w:rPr><w:b/></w:rPr><w:t>1$$$</w:t></w:r></w:p>)"
                R"(<w:p><w:r><w:t>$$$D1$$$年$$$D2$$$月$$$D3$$$日</w:t></w:r></w:p>)"));

    tessivar::docx::Table table = document.add_table(3, 4);
    table.set_style("Table Grid");
    table.cell(0, 0).paragraphs().front().add_run("專利名稱");
    table.cell(0, 1).merge(table.cell(0, 3)).paragraphs().front().add_run("Widget assembly");
    table.cell(1, 1).paragraphs().front().add_run("TW202401234A");
    // The picture must stay on disk until save_new has run; removing it earlier makes the save
    // fail.
    support::write_file(folder / "drawing.png", word_test::png_bytes());
    table.cell(2, 0).merge(table.cell(2, 3)).paragraphs().front().add_run().add_picture(
        folder / "drawing.png", Length::from_cm(4), Length::from_cm(2));
    document.add_page_break();

    std::vector<tessivar::docx::Replacement> replacements;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others follow it.
    for (const auto& [old_text, new_text] : {std::pair{"$$$A1$$$", "檢索前案"}, {"$$$D1$$$", "2024"}, {"$$$D2$$$", "03"},
                                             {"$$$D3$$$", "05"}})
        replacements.push_back({.old_text = old_text,
                                .new_text = new_text,
                                .latin_font = "Calibri",
                                .east_asian_font = "標楷體",
                                .size = Length::from_pt(14),
                                .exact_line_spacing = Length::from_pt(26)});
    document.replace(replacements);
    const std::filesystem::path report = document.save_new(folder.path(), "檢索報告");

    ASSERT_EQ(support::convert_with_libreoffice(folder.path(), report, "pdf"), 0);
    const std::filesystem::path pdf = folder / u8"檢索報告.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::filesystem::path text = folder / "report.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);

    const std::string rendered = without_whitespace(support::read_file(text));
    for (const char* expected : {"檢索前案", "2024年03月05日", "專利名稱", "Widgetassembly", "TW202401234A"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(rendered.find(expected), std::string::npos) << rendered;
    }
    // Every marker in the template has a replacement, so a remaining $$$ means that one was missed
    // or replaced only in part.
    EXPECT_EQ(rendered.find("$$$"), std::string::npos) << rendered;
}

}  // namespace
