// Tables appended to the body: their structure, merges as Word makes them,
// cells by grid column, sizes, alignments and the style by name.

#include "docx_fixture.hpp"

#include <tessivar/docx/document.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tessivar::docx::Cell;
using tessivar::docx::Length;
using tessivar::docx::Table;
using tessivar::docx::VerticalAlignment;
using tessivar::docx::WordDocument;
using support::TempDir;

class Tables : public testing::Test {
protected:
    TempDir folder;
    WordDocument document = WordDocument::open(word_test::write_template(folder, R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)"));

    pugi::xml_node saved_table(const word_test::Saved& saved) const
    {
        return saved.document->child("w:document").child("w:body").child("w:tbl");
    }
};

TEST_F(Tables, NewTableHasGridWidthsAndAnEmptyParagraphPerCell)
{
    document.add_table(6, 4);
    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node body = saved.document->child("w:document").child("w:body");
    // The table goes after the body's content and before its closing section.
    EXPECT_STREQ(body.first_child().name(), "w:p");
    EXPECT_STREQ(body.first_child().next_sibling().name(), "w:tbl");
    EXPECT_STREQ(body.last_child().name(), "w:sectPr");

    const pugi::xml_node table = saved_table(saved);
    EXPECT_STREQ(table.child("w:tblPr").child("w:tblW").attribute("w:type").value(), "auto");
    // A4 (11906) less margins of 1800 each, shared by 4 columns.
    std::size_t columns = 0;
    for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol")) {
        EXPECT_STREQ(column.attribute("w:w").value(), "2076");
        ++columns;
    }
    EXPECT_EQ(columns, 4u);
    std::size_t rows = 0;
    for (pugi::xml_node row : table.children("w:tr")) {
        ++rows;
        const std::string cell = R"(<w:tc><w:tcPr><w:tcW w:type="dxa" w:w="2076"/></w:tcPr><w:p/></w:tc>)";
        EXPECT_EQ(word_test::canonical(row), word_test::canonical_xml("<w:tr>" + cell + cell + cell + cell + "</w:tr>"));
    }
    EXPECT_EQ(rows, 6u);
}

TEST_F(Tables, MergeKeepsContentAndCellsAreReachedByGridColumn)
{
    Table table = document.add_table(2, 4);
    table.cell(0, 1).paragraphs().front().add_run("b");
    table.cell(0, 3).paragraphs().front().add_run("d");
    Cell merged = table.cell(0, 1).merge(table.cell(0, 2));
    merged = merged.merge(table.cell(0, 3));

    EXPECT_EQ(merged.grid_span(), 3u);
    EXPECT_EQ(table.cell(0, 1), merged);
    EXPECT_EQ(table.cell(0, 2), merged);
    EXPECT_EQ(table.cell(0, 3), merged);
    EXPECT_NE(table.cell(0, 0), merged);
    EXPECT_EQ(table.row(0).cells().size(), 4u);
    // The empty middle cell gave nothing; "d" came after "b".
    EXPECT_EQ(merged.text(), "b\nd");

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node row = saved_table(saved).child("w:tr");
    std::size_t cells = 0;
    for ([[maybe_unused]] pugi::xml_node cell : row.children("w:tc"))
        ++cells;
    EXPECT_EQ(cells, 2u);
    const pugi::xml_node properties = row.child("w:tc").next_sibling("w:tc").child("w:tcPr");
    EXPECT_STREQ(properties.child("w:gridSpan").attribute("w:val").value(), "3");
    // The widths of the merged cells add up, as Word does.
    EXPECT_STREQ(properties.child("w:tcW").attribute("w:w").value(), "6228");
    // tcW comes before gridSpan in w:tcPr.
    EXPECT_STREQ(properties.first_child().name(), "w:tcW");
}

TEST_F(Tables, MergingAnEmptyCellIntoAFullOneKeepsTheFullOnesParagraph)
{
    Table table = document.add_table(1, 2);
    table.cell(0, 0).paragraphs().front().add_run("a");
    const Cell merged = table.cell(0, 0).merge(table.cell(0, 1));
    EXPECT_EQ(merged.paragraphs().size(), 1u);
    EXPECT_EQ(merged.text(), "a");
}

TEST_F(Tables, MergeOnlyToTheRightInTheSameRow)
{
    Table table = document.add_table(2, 3);
    EXPECT_THROW(table.cell(0, 2).merge(table.cell(0, 0)), tessivar::DocxError);
    EXPECT_THROW(table.cell(0, 0).merge(table.cell(1, 1)), tessivar::DocxError);
    EXPECT_EQ(table.cell(0, 0).merge(table.cell(0, 0)), table.cell(0, 0));
}

TEST_F(Tables, CellsOutsideTheTableAreOutOfRange)
{
    Table table = document.add_table(2, 3);
    EXPECT_THROW(table.cell(2, 0), std::out_of_range);
    EXPECT_THROW(table.cell(0, 3), std::out_of_range);
    EXPECT_EQ(table.row_count(), 2u);
    EXPECT_EQ(table.column_count(), 3u);
}

TEST_F(Tables, WidthsHeightsAndVerticalAlignment)
{
    Table table = document.add_table(3, 4);
    table.cell(0, 1).merge(table.cell(0, 3));
    for (const auto& row : table.rows())
        for (Cell cell : row.cells())
            cell.set_width(Length::from_cm(4.45));
    table.row(0).set_height(Length::from_cm(0.8));
    table.row(1).set_height(Length::from_cm(8), tessivar::docx::HeightRule::exact);
    table.cell(0, 0).set_vertical_alignment(VerticalAlignment::center);
    table.cell(1, 0).set_vertical_alignment(VerticalAlignment::top);
    table.cell(2, 0).set_vertical_alignment(VerticalAlignment::bottom);

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node first_row = saved_table(saved).child("w:tr");
    // 4.45 cm = 1602000 EMU = 2522.8 twips; the merged cell ends with 4.45 cm as well.
    for (pugi::xml_node cell : first_row.children("w:tc"))
        EXPECT_STREQ(cell.child("w:tcPr").child("w:tcW").attribute("w:w").value(), "2523");
    // 0.8 cm = 453.5 twips; w:trPr comes before the cells.
    EXPECT_STREQ(first_row.first_child().name(), "w:trPr");
    EXPECT_STREQ(first_row.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "454");
    EXPECT_FALSE(first_row.child("w:trPr").child("w:trHeight").attribute("w:hRule"));
    const pugi::xml_node second_row = first_row.next_sibling("w:tr");
    EXPECT_STREQ(second_row.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "4535");
    EXPECT_STREQ(second_row.child("w:trPr").child("w:trHeight").attribute("w:hRule").value(), "exact");

    const char* expected[] = {"center", "top", "bottom"};
    std::size_t index = 0;
    for (pugi::xml_node row : saved_table(saved).children("w:tr")) {
        const pugi::xml_node properties = row.child("w:tc").child("w:tcPr");
        EXPECT_STREQ(properties.child("w:vAlign").attribute("w:val").value(), expected[index++]);
        EXPECT_STREQ(properties.last_child().name(), "w:vAlign");   // after tcW
    }
}

TEST_F(Tables, ClearLeavesOneEmptyParagraph)
{
    Table table = document.add_table(1, 1);
    Cell cell = table.cell(0, 0);
    cell.set_width(Length::from_cm(3));
    cell.paragraphs().front().add_run("one");
    cell.node().append_child("w:p").append_child("w:r").append_child("w:t").text().set("two");
    cell.clear();
    EXPECT_EQ(word_test::canonical(cell.node()),
              word_test::canonical_xml(R"(<w:tc><w:tcPr><w:tcW w:type="dxa" w:w="1701"/></w:tcPr><w:p/></w:tc>)"));
    EXPECT_EQ(cell.text(), "");
}

TEST_F(Tables, StyleByName)
{
    Table table = document.add_table(1, 1);
    table.set_style("Table Grid");
    EXPECT_EQ(word_test::canonical(table.node().child("w:tblPr").first_child()),
              word_test::canonical_xml(R"(<w:tblStyle w:val="TableGrid"/>)"));
    try {
        table.set_style("No Such Style");
        FAIL() << "no error";
    } catch (const tessivar::DocxError& error) {
        EXPECT_NE(std::string(error.what()).find("No Such Style"), std::string::npos) << error.what();
    }
}

TEST(TableStyles, MissingWithoutAStylesPart)
{
    TempDir folder;
    word_test::Parts parts = word_test::template_parts("<w:p/>");
    parts.erase("word/styles.xml");
    word_test::write_zip(folder / "t.docx", parts);
    WordDocument document = WordDocument::open(folder / "t.docx");
    EXPECT_THROW(document.add_table(1, 1).set_style("Table Grid"), tessivar::DocxError);
}

TEST(Lengths, ConvertToTheUnitsOfficeCountsIn)
{
    struct Row {
        const char* name;
        Length length;
        std::int64_t emu;
        std::int64_t twips;
        std::int64_t half_points;
    };
    const Row rows[] = {
        {"4.45 cm", Length::from_cm(4.45), 1602000, 2523, 252},
        {"0.8 cm", Length::from_cm(0.8), 288000, 454, 45},
        {"13.73 cm", Length::from_cm(13.73), 4942800, 7784, 778},
        {"1 cm", Length::from_cm(1), 360000, 567, 57},
        {"14 pt", Length::from_pt(14), 177800, 280, 28},
        {"10.5 pt", Length::from_pt(10.5), 133350, 210, 21},
        {"21 pt", Length::from_pt(21), 266700, 420, 42},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.length.emu(), row.emu);
        EXPECT_EQ(row.length.twips(), row.twips);
        EXPECT_EQ(row.length.half_points(), row.half_points);
    }
}

}  // namespace
