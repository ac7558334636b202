#include "patent_table.hpp"

#include <engine/core/diagnostics.hpp>
#include <engine/report/picture_fit.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace morlain {
namespace {

using tessivar::Alignment;
using tessivar::docx::Cell;
using tessivar::docx::Length;
using tessivar::docx::Paragraph;
using tessivar::docx::Table;
using tessivar::docx::VerticalAlignment;

constexpr const char* table_style = "Table Grid";
constexpr const char* no_grid_line = "無法設定格線";
constexpr const char* picture_failed_line = "插入圖片錯誤";
constexpr const char* picture_too_large_line = "圖片像素過多，未放入報告：";
constexpr const char* abstract_label = "摘要：\n";
constexpr const char* no_room_for_drawing = "儲存格的邊界大過儲存格，放不下圖片";

// Where the parts of a patent table are.
constexpr std::size_t ordinary_rows = 6;
constexpr std::size_t design_rows = 7;
constexpr std::size_t columns = 4;
constexpr std::size_t label_rows = 4;
constexpr std::size_t abstract_row = 4;
constexpr std::size_t drawing_row = 5;  // an ordinary patent's; a design patent's drawing takes the abstract's row
constexpr std::size_t last_column = 3;

constexpr double text_size_pt = 12;
constexpr double cell_width_cm = 4.45;
constexpr double label_row_height_cm = 0.8;
constexpr double abstract_row_height_cm = 8;
constexpr double design_drawing_row_height_cm = 18.4;
constexpr double drawing_row_height_cm = 10.4;
constexpr double picture_box_width_cm = 16.3;
constexpr double picture_box_height_cm = 10.3;
constexpr double design_picture_box_height_cm = 18.3;

struct Fonts {
    const std::string& latin;
    const std::string& cjk;
};

void add_formatted_run(Paragraph paragraph, const std::string& text, const Fonts& fonts)
{
    auto run = paragraph.add_run(text);
    run.set_font_name(fonts.latin);
    run.set_east_asian_font(fonts.cjk);
    run.set_size(Length::from_pt(text_size_pt));
}

// Empties `cell` and writes `text` into it, centred both ways.
void write_centred(Cell cell, const std::string& text, const Fonts& fonts)
{
    cell.set_vertical_alignment(VerticalAlignment::center);
    cell.clear();
    Paragraph paragraph = cell.paragraphs().front();
    paragraph.set_alignment(Alignment::center);
    add_formatted_run(paragraph, text, fonts);
}

// Cells (row, first) to (row, last) as one cell.
Cell merge_row(const Table& table, std::size_t row, std::size_t first, std::size_t last)
{
    Cell merged = table.cell(row, first);
    for (std::size_t column = first + 1; column <= last; ++column)
        merged = merged.merge(table.cell(row, column));
    return merged;
}

// Cells `first` to the last of `row` as one cell holding `text`.
void write_merged(const Table& table, std::size_t row, std::size_t first, const std::string& text, const Fonts& fonts,
                  VerticalAlignment alignment)
{
    Cell merged = merge_row(table, row, first, last_column);
    add_formatted_run(merged.paragraphs().front(), text, fonts);
    merged.set_vertical_alignment(alignment);
}

bool is_design_patent(const std::string& number) { return !number.empty() && number.back() == 'S'; }

// Whether the template's grid style could be set.
bool set_grid_style(Table& table)
{
    try {
        table.set_style(table_style);
        return true;
    } catch (const std::exception&) {
        diagnostic(no_grid_line);
        return false;
    }
}

// The abstract under its label, in the first paragraph of `cell`.
void write_abstract(Cell cell, const PatentTable& patent, const Fonts& fonts, bool design)
{
    add_formatted_run(cell.paragraphs().front(), abstract_label + patent.abstract, fonts);
    cell.set_vertical_alignment(design ? VerticalAlignment::center : VerticalAlignment::top);
}

// The labels and their values in the first rows, the abstract below them.
void write_labels(const Table& table, const PatentTable& patent, bool design)
{
    const Fonts fonts{patent.latin_font, patent.cjk_font};
    const auto centred = [&](std::size_t row, std::size_t column, const std::string& text) {
        write_centred(table.cell(row, column), text, fonts);
    };

    centred(0, 0, "專利名稱");
    write_merged(table, 0, 1, patent.title, fonts, VerticalAlignment::center);

    centred(1, 0, "專利編號");
    centred(1, 1, patent.number);
    centred(1, 2, "相關性");
    centred(1, 3, patent.relevance);
    centred(2, 0, "申請日");
    centred(2, 1, patent.application_day);
    centred(2, 2, "公開(公告日)");
    centred(2, 3, patent.publication_day);

    centred(3, 0, "申請人");
    write_merged(table, 3, 1, patent.applicant, fonts, VerticalAlignment::center);

    write_abstract(merge_row(table, abstract_row, 0, last_column), patent, fonts, design);
}

// The rows' heights and the columns' widths. A merged cell is as wide as the columns it spans,
// so an ordinary patent's drawing row, merged last, spans them all like the abstract's.
void set_geometry(Table& table, bool design)
{
    for (std::size_t row = 0; row < label_rows; ++row)
        table.row(row).set_height(Length::from_cm(label_row_height_cm));
    table.row(abstract_row)
        .set_height(Length::from_cm(design ? design_drawing_row_height_cm : abstract_row_height_cm));
    if (!design)
        table.row(drawing_row).set_height(Length::from_cm(drawing_row_height_cm));

    for (std::size_t column = 0; column < table.column_count(); ++column)
        table.set_column_width(column, Length::from_cm(cell_width_cm));

    if (!design)
        merge_row(table, drawing_row, 0, last_column);
}

// The picture box, shrunk where the drawing's cell, less its margins, is smaller: a picture
// that fills the box then still keeps clear of the cell's borders.
PictureSize picture_box(const Table& table, const Cell& cell, bool design)
{
    const tessivar::docx::CellMargins margins = cell.margins();
    const double cell_width = cell_width_cm * static_cast<double>(table.column_count());
    const double row_height = design ? design_drawing_row_height_cm : drawing_row_height_cm;
    const PictureSize box{
        std::min(picture_box_width_cm, cell_width - margins.left.cm() - margins.right.cm()),
        std::min(design ? design_picture_box_height_cm : picture_box_height_cm,
                 row_height - margins.top.cm() - margins.bottom.cm()),
    };
    if (box.width <= 0 || box.height <= 0)
        throw std::runtime_error(no_room_for_drawing);
    return box;
}

// The drawing fitted into its box, centred in its cell, unless its header gives it more pixels
// than the budget; returns whether it was placed. The cell is emptied before the picture is
// read, so a drawing that fails or is too large leaves it empty. Throws what reading or placing
// the picture throws.
bool place_drawing(const Table& table, const std::filesystem::path& image, bool design)
{
    Cell cell = table.cell(design ? abstract_row : drawing_row, 0);
    cell.clear();
    Paragraph paragraph = cell.paragraphs().front();
    auto run = paragraph.add_run();
    const PictureSize pixels = read_pixel_size(image);
    if (exceeds_drawing_budget(pixels)) {
        diagnostic(picture_too_large_line + tessivar::utf8_of(image) + "（" + std::to_string(std::llround(pixels.width)) +
                   " × " + std::to_string(std::llround(pixels.height)) + "）");
        return false;
    }
    const PictureSize box = picture_box(table, cell, design);
    const PictureSize size = fit_picture(pixels.width, pixels.height, box.width, box.height);
    run.add_picture(image, Length::from_cm(size.width), Length::from_cm(size.height));
    paragraph.set_alignment(Alignment::center);
    return true;
}

// A design patent's drawing shares the abstract's cell, which a drawing left out emptied.
void restore_design_abstract(const Table& table, const PatentTable& patent)
{
    Cell cell = table.cell(abstract_row, 0);
    cell.clear();
    write_abstract(cell, patent, {patent.latin_font, patent.cjk_font}, true);
}

}  // namespace

TableWarnings append_patent_table(tessivar::docx::WordDocument& document, const PatentTable& patent)
{
    const bool design = is_design_patent(patent.number);
    if (patent.page_break_before)
        document.add_page_break();
    Table table = document.add_table(design ? design_rows : ordinary_rows, columns);
    TableWarnings warnings{.without_grid = !set_grid_style(table)};
    write_labels(table, patent, design);
    set_geometry(table, design);
    if (!patent.drawing_path)
        return warnings;
    try {
        warnings.drawing_too_large = !place_drawing(table, *patent.drawing_path, design);
    } catch (const std::exception& error) {
        diagnostic(picture_failed_line);
        diagnostic(error.what());
        warnings.drawing_failure = error.what();
    }
    if (design && (warnings.drawing_too_large || warnings.drawing_failure))
        restore_design_abstract(table, patent);
    return warnings;
}

}  // namespace morlain
