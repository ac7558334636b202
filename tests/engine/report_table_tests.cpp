// The patent tables as they stand in the written report, read back with
// libzip and pugixml.

#include "headingless_templates.hpp"
#include "sample_patent_table.hpp"

#include <engine/job/job.hpp>
#include <engine/report/picture_fit.hpp>
#include <engine/report/report.hpp>

#include <support/captured_lines.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/report_tables.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <toolkit/errors/error.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

namespace {

// Appends patents to a report, saves it and checks the tables in word/document.xml by rows, cells
// and attributes. The fixture keeps one report and one folder for a test; tests that compare
// several drawings open a fresh report and a scratch folder for each, since a report gathers the
// patents appended to it. The layout follows the patent number: TWI123456B gives six rows and
// TWD212345S seven. Trouble with a drawing or the table style comes back as warnings from
// append_patent, whereas a template without a place for the tables throws on opening.
const std::filesystem::path shipped_template = morlain::current_environment().default_template;

// A report opened from a template, written and read back.
class ReportTable : public ::testing::Test {
protected:
    // Has to come before written() or any use of report, which is empty until then. A test that
    // needs a changed template writes it first and passes its path.
    void open(const std::filesystem::path& template_path = shipped_template)
    {
        report.emplace(morlain::Report::open(template_path));
    }

    pugi::xml_document written()
    {
        // Each call saves another file, since save picks a free name and doesn't replace the one
        // before.
        return support::read_xml_part(report->save(folder.path(), morlain::report_name), "word/document.xml");
    }

    // This patent has no drawing, and it asks for a page break unless a test turns that off.
    static morlain::PatentTable ordinary() { return engine_test::sample_patent_table("TWI123456B"); }

    // The extent, in EMU, that a drawing of `width` x `height` pixels gets in the table of patent
    // `number` in a fresh report from `template_path`.
    std::pair<long long, long long> drawing_extent(const std::filesystem::path& template_path, int width, int height,
                                                   const char* number) const
    {
        // The scratch folder and the fresh report are local, so the fixture's own report and
        // folder stay as they were and calls can't affect one another.
        support::TempDir scratch;
        support::write_image(scratch / "drawing.png", width, height);
        morlain::Report fresh = morlain::Report::open(template_path);
        auto patent = ordinary();
        patent.number = number;
        patent.drawing_path = scratch / "drawing.png";
        fresh.append_patent(patent);
        const auto xml = support::read_xml_part(fresh.save(scratch.path(), morlain::report_name), "word/document.xml");
        const pugi::xml_node extent = xml.select_node("//wp:inline/wp:extent").node();
        // Without a placed drawing both numbers are 0, because a missing node's attributes read as
        // 0, so the caller's comparison fails and nothing crashes.
        return {extent.attribute("cx").as_llong(), extent.attribute("cy").as_llong()};
    }

    // Declared before the report so that it is destroyed after it: members go in reverse order.
    support::TempDir folder;
    std::optional<morlain::Report> report;
};

// pugixml's child range can't be indexed or counted directly, and the tests address rows and cells
// by number.
std::vector<pugi::xml_node> children(pugi::xml_node node, const char* name)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : node.children(name))
        found.push_back(child);
    return found;
}

// A missing element and a missing attribute both give "", so comparing with "" checks that
// something was left unset.
std::string attribute_at(pugi::xml_node node, const char* path, const char* name = "w:val")
{
    return node.select_node(path).node().attribute(name).value();
}

std::vector<int> grid_spans(pugi::xml_node row)
{
    std::vector<int> spans;
    for (pugi::xml_node cell : children(row, "w:tc")) {
        const std::string span = attribute_at(cell, "w:tcPr/w:gridSpan");
        // A cell without w:gridSpan takes one column, so the numbers in a row of these tables add
        // up to 4 whether or not a span is written.
        spans.push_back(span.empty() ? 1 : std::stoi(span));
    }
    return spans;
}

TEST_F(ReportTable, OrdinaryPatentLayout)
{
    open();
    report->append_patent(ordinary());
    const auto xml = written();
    const auto tables = xml.select_nodes("//w:body/w:tbl");
    ASSERT_EQ(tables.size(), 1u);
    const pugi::xml_node table = tables.first().node();
    EXPECT_EQ(attribute_at(table, "w:tblPr/w:tblStyle"), "TableGrid");

    // Every column is 4.45 cm, and every cell as wide as the columns it spans.
    const auto grid = children(table.child("w:tblGrid"), "w:gridCol");
    ASSERT_EQ(grid.size(), 4u);
    // 4.45 cm / 2.54 × 1440 is 2522.8 twips, rounded to 2523.
    for (pugi::xml_node column : grid)
        EXPECT_STREQ(column.attribute("w:w").value(), "2523");
    const auto rows = children(table, "w:tr");
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::vector<int>> spans = {{1, 3}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 3}, {4}, {4}};
    // Row heights in twips: 454 is 0.8 cm, 4535 is 8 cm and 5896 is 10.4 cm.
    const std::vector<std::string> heights = {"454", "454", "454", "454", "4535", "5896"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(grid_spans(rows[r]), spans[r]);
        EXPECT_EQ(attribute_at(rows[r], "w:trPr/w:trHeight"), heights[r]);
        const auto cells = children(rows[r], "w:tc");
        for (std::size_t c = 0; c < cells.size(); ++c) {
            EXPECT_EQ(attribute_at(cells[c], "w:tcPr/w:tcW", "w:type"), "dxa");
            // The width is a multiple of the rounded column, so four columns give 10092. Rounding
            // 17.8 cm by itself would give 10091 and leave the cell one twip off its grid.
            EXPECT_EQ(attribute_at(cells[c], "w:tcPr/w:tcW", "w:w"), std::to_string(2523 * spans[r][c]));
        }
    }

    const std::vector<std::string> row1 = {"專利編號", "TWI123456B", "相關性", "X"};
    const auto row1_cells = children(rows[1], "w:tc");
    for (std::size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(row1[c]);
        EXPECT_EQ(support::word_text(row1_cells[c]), row1[c]);
        EXPECT_EQ(attribute_at(row1_cells[c], "w:tcPr/w:vAlign"), "center");
        EXPECT_EQ(attribute_at(row1_cells[c], "w:p/w:pPr/w:jc"), "center");
    }
    const auto title = children(rows[0], "w:tc")[1];
    EXPECT_EQ(support::word_text(title), "電子裝置");
    EXPECT_EQ(attribute_at(title, "w:tcPr/w:vAlign"), "center");
    EXPECT_EQ(attribute_at(title, "w:p/w:pPr/w:jc"), "") << "left to the template";
    const auto abstract = children(rows[4], "w:tc")[0];
    EXPECT_EQ(attribute_at(abstract, "w:tcPr/w:vAlign"), "top");
    // The break is checked as an element because word_text leaves it out: the label and the
    // abstract come out joined in the next check.
    EXPECT_EQ(abstract.select_nodes(".//w:br").size(), 1u) << "the line feed after the label";
    EXPECT_EQ(support::word_text(abstract), "摘要：一種電子裝置。");
    // With no drawing given, the row for it is still there at full height and holds an empty cell.
    EXPECT_EQ(support::word_text(children(rows[5], "w:tc")[0]), "");
}

TEST_F(ReportTable, FontsReachEveryRun)
{
    open();
    auto patent = ordinary();
    patent.latin_font = "Arial";
    patent.cjk_font = "新細明體";
    report->append_patent(patent);
    const auto xml = written();
    const auto runs = xml.select_nodes("//w:tbl//w:r");
    // Single cells are one label in row 0, four cells each in rows 1 and 2, and one label in row
    // 3, which makes ten. The empty drawing cell adds no run.
    EXPECT_EQ(runs.size(), 13u) << "ten single cells, title, applicant and abstract";
    for (const auto& run : runs) {
        const pugi::xml_node r = run.node();
        SCOPED_TRACE(support::word_text(r));
        EXPECT_EQ(attribute_at(r, "w:rPr/w:rFonts", "w:ascii"), "Arial");
        EXPECT_EQ(attribute_at(r, "w:rPr/w:rFonts", "w:hAnsi"), "Arial");
        EXPECT_EQ(attribute_at(r, "w:rPr/w:rFonts", "w:eastAsia"), "新細明體");
        EXPECT_EQ(attribute_at(r, "w:rPr/w:sz"), "24");
    }
}

TEST_F(ReportTable, DesignPatentHasSevenRowsWithTheDrawingInRowFour)
{
    support::write_image(folder / "drawing.png", 800, 600);
    open();
    auto patent = ordinary();
    patent.number = "TWD212345S";
    patent.drawing_path = folder / "drawing.png";
    report->append_patent(patent);
    const auto xml = written();
    const auto rows = children(xml.select_node("//w:tbl").node(), "w:tr");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(grid_spans(rows[4]), std::vector<int>{4});
    EXPECT_EQ(grid_spans(rows[5]), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(grid_spans(rows[6]), (std::vector<int>{1, 1, 1, 1}));
    // The single row takes the place of an ordinary patent's abstract and drawing rows, and its
    // height is their sum: 4535 + 5896 = 10431.
    EXPECT_EQ(attribute_at(rows[4], "w:trPr/w:trHeight"), "10431") << "18.4 cm";
    // No height is set on the last two rows, so they are as tall as their text needs.
    EXPECT_EQ(attribute_at(rows[5], "w:trPr/w:trHeight"), "");
    const auto drawing = children(rows[4], "w:tc")[0];
    EXPECT_EQ(attribute_at(drawing, "w:tcPr/w:vAlign"), "center");
    EXPECT_EQ(attribute_at(drawing, "w:p/w:pPr/w:jc"), "center");
    EXPECT_FALSE(drawing.select_node(".//wp:inline").node().empty());
    EXPECT_EQ(support::word_text(drawing), "") << "the abstract gives way to the drawing";
}

TEST_F(ReportTable, DesignPatentWithoutDrawingKeepsItsAbstractCentred)
{
    open();
    auto patent = ordinary();
    patent.number = "TWD212345S";
    report->append_patent(patent);
    const auto xml = written();
    const auto abstract = children(children(xml.select_node("//w:tbl").node(), "w:tr")[4], "w:tc")[0];
    EXPECT_EQ(support::word_text(abstract), "摘要：一種電子裝置。");
    // An ordinary patent's abstract stands at the top of its cell; here the row is laid out for a
    // drawing and stays centred even when text fills it.
    EXPECT_EQ(attribute_at(abstract, "w:tcPr/w:vAlign"), "center");
}

TEST_F(ReportTable, DrawingIsFittedIntoThePictureBox)
{
    // At the full width of 16.3 cm, 800 x 600 would be 12.225 cm high. An ordinary patent's box
    // stops at 10.3 cm, so the width shrinks to 16.3 × 10.3 / 12.225, about 13.73 cm; the design
    // patent's taller row takes it at full width. The 10 x 5 picture comes out as 10 by 5 cm and
    // isn't stretched to the box.
    const struct {
        int width;
        int height;
        const char* number;
        double width_cm;
        double height_cm;
    } cases[] = {
        {800, 600, "TWI123456B", 16.3 * 10.3 / 12.225, 10.3},
        {800, 600, "TWD212345S", 16.3, 12.225},
        {300, 900, "TWI123456B", 16.3 * 10.3 / 48.9, 10.3},
        {1000, 200, "TWI123456B", 16.3, 3.26},
        {10, 5, "TWI123456B", 10, 5},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + " " + row.number);
        const auto [cx, cy] = drawing_extent(shipped_template, row.width, row.height, row.number);
        // There are 360000 EMU to a centimetre, and the file holds whole numbers, hence the
        // rounding.
        EXPECT_EQ(cx, std::llround(row.width_cm * 360000));
        EXPECT_EQ(cy, std::llround(row.height_cm * 360000));
    }
    EXPECT_NEAR(morlain::fit_picture(800, 600, 16.3, 10.3).width, 13.73, 0.005);
    EXPECT_NEAR(morlain::fit_picture(300, 900, 16.3, 10.3).width, 3.43, 0.005);
}

TEST_F(ReportTable, DrawingKeepsClearOfTheCellMargins)
{
    const double twip_cm = 2.54 / 1440;
    // Margins count when they leave less room than the usual box. 284 twips are about 0.50 cm, so
    // a 10.4 cm row keeps 9.40 cm, below 10.3; 1000 twips are about 1.76 cm, so the 17.8 cm table
    // keeps 14.27 cm, below 16.3. The side without extra margins keeps its usual limit.
    const struct {
        const char* name;
        const char* margins;   // the w:tblCellMar of the template's "Table Grid"
        int width;
        int height;
        const char* number;
        double box_width_cm;
        double box_height_cm;
    } cases[] = {
        {"top and bottom", R"(<w:top w:w="284" w:type="dxa"/><w:bottom w:w="284" w:type="dxa"/>)", 800, 600,
         "TWI123456B", 16.3, 10.4 - 2 * 284 * twip_cm},
        {"left and right", R"(<w:left w:w="1000" w:type="dxa"/><w:right w:w="1000" w:type="dxa"/>)", 1000, 200,
         "TWI123456B", 4 * 4.45 - 2 * 1000 * twip_cm, 10.3},
        {"a design patent's taller row", R"(<w:top w:w="284" w:type="dxa"/><w:bottom w:w="284" w:type="dxa"/>)", 300, 900,
         "TWD212345S", 16.3, 18.4 - 2 * 284 * twip_cm},
    };
    const std::string styles = support::read_zip_part(shipped_template, "word/styles.xml");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        support::TempDir scratch;
        const std::string borders_end = "</w:tblBorders>";
        std::string with_margins = styles;
        // The search starts at "Table Grid" so that the borders found are that style's and not an
        // earlier one's. The margins go right after the borders, since the schema fixes the order
        // of elements in w:tblPr.
        with_margins.insert(with_margins.find(borders_end, with_margins.find("Table Grid")) + borders_end.size(),
                            std::string("<w:tblCellMar>") + row.margins + "</w:tblCellMar>");
        support::copy_zip_with_part(shipped_template, scratch / "margins.docx", "word/styles.xml", with_margins);
        const auto [cx, cy] = drawing_extent(scratch / "margins.docx", row.width, row.height, row.number);
        // The expected size comes from fit_picture itself, so this test is about the box handed to
        // it; the scaling is checked against plain numbers in DrawingIsFittedIntoThePictureBox.
        const morlain::PictureSize fitted = morlain::fit_picture(row.width, row.height, row.box_width_cm, row.box_height_cm);
        EXPECT_EQ(cx, std::llround(fitted.width * 360000));
        EXPECT_EQ(cy, std::llround(fitted.height * 360000));
    }
}

TEST_F(ReportTable, UnusableDrawingLeavesItsCellEmptyKeepsTheAbstractAndIsAWarning)
{
    // Six of the eight bytes of the PNG signature, so the file has the right name but no readable
    // picture. Binary mode keeps the line ending as written, and the temporary stream closes at
    // the end of the statement, before the file is used.
    std::ofstream(folder / "truncated.png", std::ios::binary) << "\x89PNG\r\n";
    std::ofstream(folder / "notes.txt") << "not an image";
    const struct {
        const char* number;
        std::size_t rows;
        std::size_t abstract_row;
        std::optional<std::size_t> drawing_row;  // none for a design patent, whose drawing shares the abstract's row
    } patents[] = {{"TWI123456B", 6, 4, 5}, {"TWD212345S", 7, 4, std::nullopt}};
    // The file missing.png is not written anywhere, so the three names cover a file that isn't
    // there, one cut short and one that is no picture.
    for (const auto& kind : patents)
        for (const char* image : {"missing.png", "truncated.png", "notes.txt"}) {
            SCOPED_TRACE(std::string(kind.number) + " " + image);
            support::TempDir scratch;
            morlain::Report fresh = morlain::Report::open(shipped_template);
            auto patent = ordinary();
            patent.number = kind.number;
            patent.drawing_path = folder / image;
            morlain::TableWarnings warnings;
            // Run inside capture_lines so that a thrown error is held in captured.error and can be
            // reported with its text. The warnings go out through the reference, as the lambda
            // returns nothing.
            const support::Captured captured = support::capture_lines([&] { warnings = fresh.append_patent(patent); });
            ASSERT_FALSE(captured.error) << captured.error_text();
            EXPECT_FALSE(warnings.without_grid);
            // An ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(warnings.drawing_failure);
            EXPECT_NE(warnings.drawing_failure->find(image), std::string::npos) << *warnings.drawing_failure;
            const auto xml =
                support::read_xml_part(fresh.save(scratch.path(), morlain::report_name), "word/document.xml");
            EXPECT_TRUE(xml.select_node("//wp:inline").node().empty());
            const auto rows = children(xml.select_node("//w:tbl").node(), "w:tr");
            ASSERT_EQ(rows.size(), kind.rows);
            EXPECT_EQ(support::word_text(children(rows[1], "w:tc")[1]), kind.number);
            EXPECT_EQ(support::word_text(children(rows[kind.abstract_row], "w:tc")[0]), "摘要：一種電子裝置。");
            if (kind.drawing_row) {
                EXPECT_EQ(support::word_text(children(rows[*kind.drawing_row], "w:tc")[0]), "");
            }
        }
}

TEST_F(ReportTable, ADrawingOverThePixelBudgetIsLeftOutOfTheReportWithAWarningOfItsOwn)
{
    // The last two rows stand on either side of the limit: 8001 × 5000 is 40,005,000 pixels and
    // refused, 8000 × 5000 is exactly 40,000,000 and placed. The 30000 × 30000 drawing is far over
    // at 900 million.
    const struct {
        const char* number;
        std::uint32_t width;
        std::uint32_t height;
        bool too_large;
        std::size_t abstract_row;
        std::size_t drawing_row;  // a design patent's drawing shares the abstract's row
    } cases[] = {
        {"TWI123456B", 30000, 30000, true, 4, 5},
        {"TWD212345S", 30000, 30000, true, 4, 4},
        {"TWI123456B", 8001, 5000, true, 4, 5},
        {"TWI123456B", 8000, 5000, false, 4, 5},  // just the 40 megapixels of the budget
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.number) + " " + std::to_string(row.width) + "×" + std::to_string(row.height));
        support::TempDir scratch;
        const std::filesystem::path drawing =
            folder / ("drawing " + std::to_string(row.width) + "x" + std::to_string(row.height) + ".png");
        // Files are named by their size and kept in the fixture's folder, so the first two rows
        // share one drawing and it is made once.
        if (!std::filesystem::exists(drawing))
            support::write_blank_bilevel_png(drawing, row.width, row.height);
        morlain::Report fresh = morlain::Report::open(shipped_template);
        auto patent = ordinary();
        patent.number = row.number;
        patent.drawing_path = drawing;
        morlain::TableWarnings warnings;
        const support::Captured captured = support::capture_lines([&] { warnings = fresh.append_patent(patent); });
        ASSERT_FALSE(captured.error) << captured.error_text();
        EXPECT_EQ(warnings.drawing_too_large, row.too_large);
        // Too many pixels is a warning apart from an unreadable file, so drawing_failure stays
        // empty even when the drawing is refused.
        EXPECT_FALSE(warnings.drawing_failure);
        EXPECT_EQ(warnings.any(), row.too_large);

        const std::filesystem::path saved = fresh.save(scratch.path(), morlain::report_name);
        const std::vector<std::string> names = support::zip_entry_names(saved);
        // Looks at the package's entries as well as the body, so a picture stored but not shown
        // would be noticed. The count of 1 for a placed drawing also shows that the template
        // brings no media of its own.
        EXPECT_EQ(std::ranges::count_if(names, [](const std::string& name) { return name.starts_with("word/media/"); }),
                  row.too_large ? 0 : 1);
        const auto xml = support::read_xml_part(saved, "word/document.xml");
        EXPECT_EQ(xml.select_node("//wp:inline").node().empty(), row.too_large);
        const auto rows = children(xml.select_node("//w:tbl").node(), "w:tr");
        EXPECT_EQ(support::word_text(children(rows[1], "w:tc")[1]), row.number);
        if (row.too_large) {
            EXPECT_EQ(support::word_text(children(rows[row.abstract_row], "w:tc")[0]), "摘要：一種電子裝置。");
            // For the design patent both rows are row 4, which must hold the abstract, so asking
            // for an empty cell there would contradict the check above.
            if (row.drawing_row != row.abstract_row) {
                EXPECT_EQ(support::word_text(children(rows[row.drawing_row], "w:tc")[0]), "");
            }
        }
    }
}

TEST_F(ReportTable, APlacedDrawingAndTheGridGiveNoWarnings)
{
    support::write_image(folder / "drawing.png", 800, 600);
    open();
    auto patent = ordinary();
    patent.drawing_path = folder / "drawing.png";
    EXPECT_FALSE(report->append_patent(patent).any());
}

TEST_F(ReportTable, PageBreakOnlyWhenAskedFor)
{
    open();
    auto first = ordinary();
    first.page_break_before = false;
    report->append_patent(first);
    report->append_patent(ordinary());
    const auto xml = written();
    std::vector<std::string> body;
    // Tables and paragraphs with a page break are noted in document order and other children, such
    // as the heading, are passed over, so the result shows where the break stands between the
    // tables.
    for (pugi::xml_node child : xml.select_node("//w:body").node().children()) {
        const std::string name = child.name();
        if (name == "w:tbl")
            body.push_back("table");
        else if (!child.select_node(".//w:br[@w:type='page']").node().empty())
            body.push_back("break");
    }
    EXPECT_EQ(body, (std::vector<std::string>{"table", "break", "table"}));
}

TEST_F(ReportTable, TemplateWithThePlaceholderTwiceGivesTwoSevenRowTablesForADesign)
{
    const std::string document_xml = support::read_zip_part(shipped_template, "word/document.xml");
    const std::string paragraph = "<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>";
    std::string twice = document_xml;
    // The section properties have to stay the body's last child, so the second placeholder goes in
    // just before them.
    twice.insert(twice.find("<w:sectPr"), paragraph);
    support::copy_zip_with_part(shipped_template, folder / "twice.docx", "word/document.xml", twice);
    open(folder / "twice.docx");
    auto patent = ordinary();
    patent.number = "TWD212345S";
    report->append_patent(patent);
    const auto xml = written();
    const auto tables = xml.select_nodes("//w:body/w:tbl");
    // One append_patent fills both places, and the two tables must follow the design layout alike.
    ASSERT_EQ(tables.size(), 2u);
    for (const auto& table : tables)
        EXPECT_EQ(children(table.node(), "w:tr").size(), 7u);
}

TEST_F(ReportTable, TemplateWithoutGridStyleStillGetsTheTableAndAWarning)
{
    const std::string styles = support::read_zip_part(shipped_template, "word/styles.xml");
    std::string no_grid = styles;
    // The loop ends because the new name doesn't contain the old one, and both are ten characters
    // long. The style's id, spelled TableGrid without a space, isn't touched, so this also shows
    // that the style is looked up by its name.
    for (std::size_t at; (at = no_grid.find("Table Grid")) != std::string::npos;)
        no_grid.replace(at, 10, "Plain List");
    support::copy_zip_with_part(shipped_template, folder / "no-grid.docx", "word/styles.xml", no_grid);
    open(folder / "no-grid.docx");
    morlain::TableWarnings warnings;
    const support::Captured captured = support::capture_lines([&] { warnings = report->append_patent(ordinary()); });
    ASSERT_FALSE(captured.error) << captured.error_text();
    EXPECT_TRUE(warnings.without_grid);
    EXPECT_FALSE(warnings.drawing_failure);
    const auto xml = written();
    const auto tables = xml.select_nodes("//w:body/w:tbl");
    ASSERT_EQ(tables.size(), 1u);
    // With no style to refer to, the reference is left out altogether and doesn't point at an id
    // that may not exist.
    EXPECT_TRUE(tables.first().node().select_node("w:tblPr/w:tblStyle").node().empty());
    EXPECT_EQ(children(tables.first().node(), "w:tr").size(), 6u);
}

TEST_F(ReportTable, TemplateWithoutThePlaceholderInABodyParagraphIsRefusedWhenOpened)
{
    for (const engine_test::HeadinglessTemplate& variant : engine_test::headingless_templates()) {
        SCOPED_TRACE(variant.name);
        const std::filesystem::path template_path = folder / "headingless.docx";
        engine_test::write_template_with(template_path, variant.document_xml);
        // Caught by hand because the kind, path and detail of the error are all checked.
        // ADD_FAILURE doesn't end the test, so the remaining variants are still tried.
        try {
            morlain::Report::open(template_path);
            ADD_FAILURE() << "a template without a place for the tables was opened";
        } catch (const tessivar::Error& error) {
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::document_failed);
            EXPECT_EQ(error.path(), template_path);
            EXPECT_EQ(error.detail(), "範本沒有可放入專利表格的「$$$A1$$$」段落");
        }
    }
}

TEST_F(ReportTable, SavingNeverReplacesAFile)
{
    open();
    report->append_patent(ordinary());
    support::write_file(folder / u8"檢索報告.docx", "edited by the user");
    EXPECT_EQ(report->save(folder.path(), morlain::report_name), folder / u8"檢索報告 (2).docx");
    // The same report is saved a second time and takes the next free number; the last check opens
    // that file to show that saving didn't use up the tables.
    EXPECT_EQ(report->save(folder.path(), morlain::report_name), folder / u8"檢索報告 (3).docx");
    EXPECT_EQ(support::read_file(folder / u8"檢索報告.docx"), "edited by the user");
    EXPECT_EQ(support::report_table_numbers(folder / u8"檢索報告 (3).docx"), std::vector<std::string>{"TWI123456B"});
}

TEST_F(ReportTable, TextThatXmlCannotHoldStillGivesAValidReport)
{
    open();
    auto patent = ordinary();
    // Markup characters must come back as they were, which needs escaping, while \x01 and \x1f are
    // not allowed in XML 1.0 even when escaped. They are dropped, and the spaces on both sides of
    // them stay, hence the two spaces before "title" in the expected text.
    patent.title = "A <b> & ]]> \x01\x1f title";
    patent.abstract = "line one\nline\ttwo";
    report->append_patent(patent);
    const auto xml = written();
    const auto title = children(children(xml.select_node("//w:tbl").node(), "w:tr")[0], "w:tc")[1];
    EXPECT_EQ(support::word_text(title), "A <b> & ]]>  title");
}

}  // namespace
