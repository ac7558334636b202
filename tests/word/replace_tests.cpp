// Placeholder replacement through Word_Model::Document::set / execute_set:
// placeholders split over runs, in the body and in table cells, with the
// formatting they get and the neighbouring text keeping its own.

#include "docx_fixture.hpp"

#include <toolkit/word/word_model.hpp>

#include <gtest/gtest.h>

namespace {

using support::TempDir;

const tessivar::SetFormat heading{
    .new_font_name = "Calibri",
    .new_font_name_Chinese = "標楷體",
    .new_font_size = 14,
    .line_spacing = 14,
    .new_alignment = tessivar::Alignment::left,
};

// The run the engine's heading becomes: fonts, 14 pt as 28 half-points.
std::string heading_run(std::string_view extra_properties, std::string_view text)
{
    return R"(<w:r><w:rPr><w:rFonts w:ascii="Calibri" w:eastAsia="標楷體" w:hAnsi="Calibri"/>)" +
           std::string(extra_properties) + R"(<w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr>)" +
           R"(<w:t xml:space="preserve">)" + std::string(text) + "</w:t></w:r>";
}

constexpr std::string_view heading_paragraph_properties =
    R"(<w:pPr><w:spacing w:line="280" w:lineRule="exact"/><w:jc w:val="left"/></w:pPr>)";

struct Case {
    const char* name;
    std::string body;       // the template's body, before its sectPr
    std::string expected;   // the body after "$$$A1$$$" → "檢索前案", without the sectPr
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class Replacing : public testing::TestWithParam<Case> {};

TEST_P(Replacing, ReplacesThePlaceholderWithItsFormatting)
{
    const Case& row = GetParam();
    TempDir folder;
    tessivar::Word_Model::Document document;
    document.set_word_version_path("專利", word_test::write_template(folder, row.body));
    document.run_version("專利", {.save_path = folder.path()});
    document.set("$$$A1$$$", "檢索前案", heading);
    document.execute_set();

    const word_test::Saved saved = word_test::save_and_read(document.doc(), folder);
    EXPECT_EQ(word_test::body_canonical(*saved.document), word_test::canonical_fragment(row.expected));
}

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

INSTANTIATE_TEST_SUITE_P(Placeholders, Replacing, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& case_info) { return std::string(case_info.param.name); });

}  // namespace
