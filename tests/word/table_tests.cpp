// Tables appended to the body: their structure, merges as Word makes them,
// cells by grid column, sizes, alignments and the style by name.

#include "docx_fixture.hpp"

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tessivar::docx::Cell;
using tessivar::docx::Length;
using tessivar::docx::Table;
using tessivar::docx::VerticalAlignment;
using tessivar::docx::WordDocument;
using support::TempDir;

// Gives each test a freshly opened document with one paragraph, so that a table appended to it has
// body content to come after.
class Tables : public testing::Test {
protected:
    TempDir folder;
    // The initialiser writes the template into folder, so folder has to stay declared above this
    // member.
    WordDocument document = WordDocument::open(word_test::write_template(folder, R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)"));

    pugi::xml_node saved_table(const word_test::Saved& saved) const
    {
        // Gives the first table of the body, or an empty node if there is none. A pugixml node is
        // only a handle into its document, so saved must outlive the result.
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
    // 11906 less 3600 leaves 8306 twips; a quarter of that is 2076.5, and the fraction is dropped.
    for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol")) {
        EXPECT_STREQ(column.attribute("w:w").value(), "2076");
        ++columns;
    }
    EXPECT_EQ(columns, 4u);
    std::size_t rows = 0;
    for (pugi::xml_node row : table.children("w:tr")) {
        ++rows;
        // A table cell has to hold at least one paragraph, which is why even an empty cell carries
        // a w:p.
        const std::string cell = R"(<w:tc><w:tcPr><w:tcW w:type="dxa" w:w="2076"/></w:tcPr><w:p/></w:tc>)";
        EXPECT_EQ(word_test::canonical(row), word_test::canonical_xml("<w:tr>" + cell + cell + cell + cell + "</w:tr>"));
    }
    // Counted separately, because the loop only compares the rows it finds and would say nothing
    // about a row that is absent.
    EXPECT_EQ(rows, 6u);
}

// Merges in two steps, the second starting from the cell the first returned, to check that spans,
// widths and content add up over repeated merges.
TEST_F(Tables, MergeKeepsContentAndCellsAreReachedByGridColumn)
{
    Table table = document.add_table(2, 4);
    table.cell(0, 1).paragraphs().front().add_run("b");
    table.cell(0, 3).paragraphs().front().add_run("d");
    // Columns 1 and 2 become one cell of span 2; the next merge adds column 3 and makes it 3.
    // Column 3 is still addressed as 3, although the row now has fewer w:tc elements.
    Cell merged = table.cell(0, 1).merge(table.cell(0, 2));
    merged = merged.merge(table.cell(0, 3));

    EXPECT_EQ(merged.grid_span(), 3u);
    EXPECT_EQ(table.cell(0, 1), merged);
    EXPECT_EQ(table.cell(0, 2), merged);
    EXPECT_EQ(table.cell(0, 3), merged);
    EXPECT_NE(table.cell(0, 0), merged);
    // cells() has an entry for each grid column, so the merged cell appears in it three times,
    // while the saved row below has only two w:tc elements.
    EXPECT_EQ(table.row(0).cells().size(), 4u);
    // The empty middle cell gave nothing; "d" came after "b".
    EXPECT_EQ(merged.text(), "b\nd");

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node row = saved_table(saved).child("w:tr");
    std::size_t cells = 0;
    for ([[maybe_unused]] pugi::xml_node cell : row.children("w:tc"))
        ++cells;
    EXPECT_EQ(cells, 2u);
    // The second w:tc is the merged cell, as column 0 was left alone. Its width is three times
    // 2076, which is 6228.
    const pugi::xml_node properties = row.child("w:tc").next_sibling("w:tc").child("w:tcPr");
    EXPECT_STREQ(properties.child("w:gridSpan").attribute("w:val").value(), "3");
    // The widths of the merged cells add up, as Word does.
    EXPECT_STREQ(properties.child("w:tcW").attribute("w:w").value(), "6228");
    // tcW comes before gridSpan in w:tcPr.
    EXPECT_STREQ(properties.first_child().name(), "w:tcW");
}

// text() puts a line feed between paragraphs, so taking over the empty cell's paragraph would show
// both in the paragraph count and as a trailing line feed.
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
    // Column 0 lies to the left of column 2, so the target comes before the cell it would be
    // merged into.
    EXPECT_THROW(table.cell(0, 2).merge(table.cell(0, 0)), tessivar::DocxError);
    // The target is further right but one row down; merging down is refused as well.
    EXPECT_THROW(table.cell(0, 0).merge(table.cell(1, 1)), tessivar::DocxError);
    // A cell merged with itself is accepted and comes back as the same cell.
    EXPECT_EQ(table.cell(0, 0).merge(table.cell(0, 0)), table.cell(0, 0));
}

TEST_F(Tables, CellsOutsideTheTableAreOutOfRange)
{
    Table table = document.add_table(2, 3);
    // Indexes start at 0, so in a table of 2 rows and 3 columns, row 2 and column 3 are the first
    // ones past the end.
    EXPECT_THROW(table.cell(2, 0), std::out_of_range);
    EXPECT_THROW(table.cell(0, 3), std::out_of_range);
    EXPECT_EQ(table.row_count(), 2u);
    EXPECT_EQ(table.column_count(), 3u);
}

TEST_F(Tables, WidthsHeightsAndVerticalAlignment)
{
    Table table = document.add_table(3, 4);
    table.cell(0, 1).merge(table.cell(0, 3));
    // Row 0 lists its merged cell once for each of the three columns it spans, so its width is set
    // three times. Each call replaces the width and does not add to it, which leaves 2523 and not
    // 7569.
    for (const auto& row : table.rows())
        for (Cell cell : row.cells())
            cell.set_width(Length::from_cm(4.45));
    // No rule is passed here, and the saved row is expected to have no w:hRule at all; the next
    // row passes one and has it written.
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
    // 0.8 cm is 288000 EMU; divided by 635 EMU a twip this is 453.5 and rounds up to 454.
    EXPECT_STREQ(first_row.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "454");
    EXPECT_FALSE(first_row.child("w:trPr").child("w:trHeight").attribute("w:hRule"));
    const pugi::xml_node second_row = first_row.next_sibling("w:tr");
    // 8 cm is 2880000 EMU or 4535.4 twips, which rounds down.
    EXPECT_STREQ(second_row.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "4535");
    EXPECT_STREQ(second_row.child("w:trPr").child("w:trHeight").attribute("w:hRule").value(), "exact");

    const char* expected[] = {"center", "top", "bottom"};
    std::size_t index = 0;
    // Looks at the first cell of each row, in the order the alignments were set above: center,
    // top, bottom.
    for (pugi::xml_node row : saved_table(saved).children("w:tr")) {
        const pugi::xml_node properties = row.child("w:tc").child("w:tcPr");
        EXPECT_STREQ(properties.child("w:vAlign").attribute("w:val").value(), expected[index++]);
        EXPECT_STREQ(properties.last_child().name(), "w:vAlign");   // after tcW
    }
}

// Unlike Cell::set_width, setting a column's width goes through the grid, so a merged cell gets
// the sum of its columns. One row is merged before the widths are set and one after, to check both
// orders.
TEST_F(Tables, ColumnWidthsSetTheGridAndEveryCellIsAsWideAsTheColumnsItSpans)
{
    Table table = document.add_table(3, 4);
    table.cell(0, 1).merge(table.cell(0, 3));
    for (std::size_t column = 0; column < 4; ++column)
        table.set_column_width(column, Length::from_cm(4.45));
    // Merging after the widths are set adds up what the cells have by then: 4 times 2523 is 10092.
    const Cell merged_later = table.cell(2, 0).merge(table.cell(2, 3));
    // The columns are 0 to 3. The grid checked below still has 2523 throughout, so the refused
    // call must not leave a width behind.
    EXPECT_THROW(table.set_column_width(4, Length::from_cm(1)), std::out_of_range);

    const word_test::Saved saved = word_test::save_and_read(document, folder);
    const pugi::xml_node saved_grid = saved_table(saved).child("w:tblGrid");
    for (pugi::xml_node column : saved_grid.children("w:gridCol"))
        EXPECT_STREQ(column.attribute("w:w").value(), "2523");
    // Row 0 was merged before the widths were set and has 2523 and 3 times 2523; row 1 was never
    // merged; row 2 was merged afterwards into a single cell.
    const std::vector<std::vector<std::string>> widths = {{"2523", "7569"}, {"2523", "2523", "2523", "2523"}, {"10092"}};
    std::size_t row_index = 0;
    for (pugi::xml_node row : saved_table(saved).children("w:tr")) {
        SCOPED_TRACE("row " + std::to_string(row_index));
        std::vector<std::string> found;
        for (pugi::xml_node cell : row.children("w:tc"))
            found.emplace_back(cell.child("w:tcPr").child("w:tcW").attribute("w:w").value());
        EXPECT_EQ(found, widths[row_index++]);
    }
    EXPECT_EQ(merged_later.grid_span(), 4u);
}

// Each side is looked up on its own: the cell, then its table, the table's style, the style that
// one is based on, and last the defaults of 108 twips left and right and 0 above and below.
TEST(CellMargins, ComeFromTheCellItsTableItsStyleOrWordsDefaults)
{
    const std::string margins_108 = R"(<w:tblCellMar><w:left w:w="108" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar>)";
    const struct {
        const char* name;
        std::string grid_style_properties;   // inside the "Table Grid" style's w:tblPr
        std::string normal_style_margins;    // the w:tblCellMar of "Normal Table", which it is based on
        std::string table_margins;           // the table's own w:tblCellMar
        std::string cell_margins;            // the cell's own w:tcMar
        // In the based-on row, top is 20 because the nearer style wins over 99, left is 57 from
        // "Normal Table", and bottom and right fall back to 0 and 108. In the last row the cell
        // gives 113 for the top, nil counts as 0 on the left, and the right side in pct is passed
        // over, which leaves 108.
        std::int64_t top, left, bottom, right;   // twips
    } cases[] = {
        {"nothing given: Word's defaults", "", "", "", "", 0, 108, 0, 108},
        {"the style's, sides it does not give by default",
         R"(<w:tblCellMar><w:top w:w="57" w:type="dxa"/><w:bottom w:w="85" w:type="dxa"/></w:tblCellMar>)", "", "", "",
         57, 108, 85, 108},
        {"the style's, then the one it is based on",
         R"(<w:tblCellMar><w:top w:w="20" w:type="dxa"/></w:tblCellMar>)",
         R"(<w:tblCellMar><w:top w:w="99" w:type="dxa"/><w:left w:w="57" w:type="dxa"/></w:tblCellMar>)", "", "",
         20, 57, 0, 108},
        {"the table's over the style's", margins_108, "",
         R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:start w:w="170" w:type="dxa"/><w:end w:w="170"/></w:tblCellMar>)",
         "", 0, 170, 0, 170},
        {"the cell's over the table's, nil as none",
         "", "", R"(<w:tblCellMar><w:top w:w="57" w:type="dxa"/></w:tblCellMar>)",
         R"(<w:tcMar><w:top w:w="113" w:type="dxa"/><w:left w:w="0" w:type="nil"/><w:right w:w="50" w:type="pct"/></w:tcMar>)",
         113, 0, 0, 108},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        word_test::Parts parts = word_test::template_parts("<w:p/>");
        std::string& styles = parts["word/styles.xml"];
        // Placed before the first w:tblBorders of the part, which puts it inside the style's
        // w:tblPr; an empty string changes nothing. If the fixture's styles lost that element,
        // find would give npos and insert would throw.
        styles.insert(styles.find("<w:tblBorders>"), row.grid_style_properties);
        // The inner find starts the search at the style's name, so the closing tag found is the
        // one of "Normal Table" and not of an earlier style.
        if (!row.normal_style_margins.empty())
            styles.insert(styles.find("</w:style>", styles.find("Normal Table")), "<w:tblPr>" + row.normal_style_margins + "</w:tblPr>");
        word_test::write_zip(folder / "t.docx", parts);
        WordDocument document = WordDocument::open(folder / "t.docx");
        Table table = document.add_table(1, 1);
        table.set_style("Table Grid");
        // append_buffer parses the fragment and adds it as children of the existing w:tblPr,
        // behind the style reference that set_style wrote.
        if (!row.table_margins.empty())
            table.node().child("w:tblPr").append_buffer(row.table_margins.data(), row.table_margins.size());
        if (!row.cell_margins.empty())
            table.cell(0, 0).node().child("w:tcPr").append_buffer(row.cell_margins.data(), row.cell_margins.size());
        const tessivar::docx::CellMargins margins = table.cell(0, 0).margins();
        EXPECT_EQ(margins.top.twips(), row.top);
        EXPECT_EQ(margins.left.twips(), row.left);
        EXPECT_EQ(margins.bottom.twips(), row.bottom);
        EXPECT_EQ(margins.right.twips(), row.right);
    }
}

TEST_F(Tables, ClearLeavesOneEmptyParagraph)
{
    Table table = document.add_table(1, 1);
    Cell cell = table.cell(0, 0);
    cell.set_width(Length::from_cm(3));
    cell.paragraphs().front().add_run("one");
    // Builds a second paragraph through the raw node, so that clear has more than one paragraph to
    // deal with.
    cell.node().append_child("w:p").append_child("w:r").append_child("w:t").text().set("two");
    cell.clear();
    // The properties outlast clear: 3 cm is 1080000 EMU or 1700.8 twips, saved as 1701. Only the
    // content is reduced to one empty paragraph.
    EXPECT_EQ(word_test::canonical(cell.node()),
              word_test::canonical_xml(R"(<w:tc><w:tcPr><w:tcW w:type="dxa" w:w="1701"/></w:tcPr><w:p/></w:tc>)"));
    EXPECT_EQ(cell.text(), "");
}

TEST_F(Tables, StyleByName)
{
    Table table = document.add_table(1, 1);
    table.set_style("Table Grid");
    // The caller gives the style's display name, but the document refers to it by its id, here
    // without the space. The reference is expected as the first child of w:tblPr, ahead of the
    // table's width.
    EXPECT_EQ(word_test::canonical(table.node().child("w:tblPr").first_child()),
              word_test::canonical_xml(R"(<w:tblStyle w:val="TableGrid"/>)"));
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // style that was not found.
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
    // A package without a styles part still opens and takes a table; looking up a style is what
    // fails, and with the same exception type as an unknown name.
    EXPECT_THROW(document.add_table(1, 1).set_style("Table Grid"), tessivar::DocxError);
}

// A point is 12700 EMU, a twip 635 and a half-point 6350; the conversions round to the nearest
// whole unit.
TEST(Lengths, ConvertToTheUnitsOfficeCountsIn)
{
    struct Row {
        const char* name;
        Length length;
        std::int64_t emu;
        std::int64_t twips;
        std::int64_t half_points;
    };
    // The centimetre rows round both ways: 1 cm is 566.9 twips and 56.7 half-points, giving 567
    // and 57, while 4.45 cm is 252.3 half-points and gives 252. The point rows come out even.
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
