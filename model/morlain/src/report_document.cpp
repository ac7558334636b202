/*
 * Builds the report's patent tables. For each paragraph that holds the searched text, a table is
 * added with the patent's labelled fields, its abstract and, when there is an image, the drawing
 * scaled to a box. A design patent has its drawing in the abstract's row, any other in a row of
 * its own. Trouble with the table style or the picture is written as a diagnostic and the table
 * stays. The hashes of page breaks added here are remembered until the next run, so that a search
 * does not take them for the document's own paragraphs.
 */
#include <morlain/report_document.hpp>

#include <morlain/diagnostics.hpp>
#include <morlain/picture_fit.hpp>

#include <stdexcept>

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
constexpr const char* abstract_label = "摘要：\n";

constexpr double text_size_pt = 12;
constexpr double cell_width_cm = 4.45;
constexpr double label_row_height_cm = 0.8;
constexpr double abstract_row_height_cm = 8;
constexpr double design_drawing_row_height_cm = 18.4;
constexpr double drawing_row_height_cm = 10.4;
// The picture boxes stay 0.1 cm below their rows' heights, 10.3 in 10.4 and 18.3 in 18.4. Their
// width of 16.3 cm fits within four columns of 4.45 cm, which make 17.8 cm.
constexpr double picture_box_width_cm = 16.3;
constexpr double picture_box_height_cm = 10.3;
constexpr double design_picture_box_height_cm = 18.3;

// Holds references only, so a Fonts must not outlive the two strings it was made from.
struct Fonts {
    const std::string& latin;
    const std::string& east_asian;
};

// The East Asian font is set apart from the Latin one, so a text that mixes a patent number with
// Chinese shows each script in its own font.
void add_formatted_run(Paragraph paragraph, const std::string& text, const Fonts& fonts)
{
    auto run = paragraph.add_run(text);
    run.set_font_name(fonts.latin);
    run.set_east_asian_font(fonts.east_asian);
    run.set_size(Length::from_pt(text_size_pt));
}

// Cells (row, first) to (row, last) as one cell.
Cell merge_row(const Table& table, std::size_t row, std::size_t first, std::size_t last)
{
    // Each merge goes on from the cell the last one returned: for columns 1 to 3, cell 1 takes in
    // cell 2 and the result takes in cell 3. With first equal to last the cell comes back as it
    // is.
    Cell merged = table.cell(row, first);
    for (std::size_t column = first + 1; column <= last; ++column)
        merged = merged.merge(table.cell(row, column));
    return merged;
}

// Whether `text`, without its leading and trailing blanks, holds `wanted`.
bool holds_after_trimming(std::string_view text, std::string_view wanted)
{
    constexpr std::string_view blanks = " \t\n\r\f\v";
    // A text of blanks alone trims to nothing and so holds only an empty `wanted`. An empty
    // `wanted` is found in every text.
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return wanted.empty();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1).find(wanted) != std::string_view::npos;
}

// The last character decides: a number ending in S is a design, TWI123456B is not. The empty check
// comes first because back() needs at least one character.
bool is_design_patent(const std::string& PAPN) { return !PAPN.empty() && PAPN.back() == 'S'; }

}  // namespace

void Document::run_version(const std::string& version, const tessivar::RunVersionOptions& options)
{
    // The hashes belong to nodes of the earlier run. One left over could match an unrelated
    // paragraph in the next run and have it skipped, so they go before the base class starts.
    own_page_breaks_.clear();
    tessivar::Word_Model::Document::run_version(version, options);
}

// Replaces the cell's content with one centred run. It relies on the cell still having a paragraph
// after clear(), since it writes into the first one.
void Document::add_text(Table& table, std::size_t rows, std::size_t cols, const std::string& text,
                        const std::string& font_English, const std::string& font_Chinese)
{
    Cell cell = table.cell(rows, cols);
    cell.set_vertical_alignment(VerticalAlignment::center);
    cell.clear();
    Paragraph paragraph = cell.paragraphs().front();
    paragraph.set_alignment(Alignment::center);
    add_formatted_run(paragraph, text, {font_English, font_Chinese});
}

// Cells are addressed up to column 3 and up to row 5, or row 4 for a design. So patent.cols must
// be at least 4 and patent.rows at least 6, or 4 for a design, which gets one row more.
void Document::add_table(const std::string& old_text, const PatentTable& patent)
{
    const bool design = is_design_patent(patent.PAPN);
    const Fonts fonts{patent.font_English, patent.font_Chinese};
    const auto text = [&](Table& table, std::size_t row, std::size_t column, const std::string& value) {
        add_text(table, row, column, value, patent.font_English, patent.font_Chinese);
    };

    for (const Paragraph& paragraph : doc().paragraphs()) {
        const bool own_break = own_page_breaks_.contains(paragraph.node().hash_value());
        // Page breaks added here are passed over while a text is searched for. With an empty
        // old_text every paragraph matches, those breaks included.
        if ((own_break && !old_text.empty()) || !holds_after_trimming(paragraph.text(), old_text))
            continue;
        if (patent.add_page_break)
            own_page_breaks_.insert(doc().add_page_break().node().hash_value());

        // Counted per table, so every table a call builds has the same rows.
        const std::size_t rows = patent.rows + (design ? 1 : 0);
        Table table = doc().add_table(rows, patent.cols);
        try {
            // A template without this style costs only the grid lines: the table is filled all the
            // same.
            table.set_style(table_style);
        } catch (const std::exception&) {
            diagnostic(no_grid_line);
        }

        text(table, 0, 0, "專利名稱");
        // Merged cells are filled directly and not through add_text, so their text is centred
        // vertically but keeps the paragraph's own horizontal alignment.
        Cell title = merge_row(table, 0, 1, 3);
        add_formatted_run(title.paragraphs().front(), patent.title, fonts);
        title.set_vertical_alignment(VerticalAlignment::center);

        text(table, 1, 0, "專利編號");
        text(table, 1, 1, patent.PAPN);
        text(table, 1, 2, "相關性");
        text(table, 1, 3, patent.relevance);
        text(table, 2, 0, "申請日");
        text(table, 2, 1, patent.application_day);
        text(table, 2, 2, "公開(公告日)");
        text(table, 2, 3, patent.publication_day);

        text(table, 3, 0, "申請人");
        Cell applicant = merge_row(table, 3, 1, 3);
        add_formatted_run(applicant.paragraphs().front(), patent.applicant, fonts);
        applicant.set_vertical_alignment(VerticalAlignment::center);

        Cell abstract = merge_row(table, 4, 0, 3);
        add_formatted_run(abstract.paragraphs().front(), abstract_label + patent.abstract, fonts);
        abstract.set_vertical_alignment(design ? VerticalAlignment::center : VerticalAlignment::top);

        for (std::size_t row = 0; row < 4; ++row)
            table.row(row).set_height(Length::from_cm(label_row_height_cm));
        table.row(4).set_height(Length::from_cm(design ? design_drawing_row_height_cm : abstract_row_height_cm));
        if (!design)
            table.row(5).set_height(Length::from_cm(drawing_row_height_cm));

        for (std::size_t row = 0; row < rows; ++row)
            for (std::size_t column = 0; column < patent.cols; ++column)
                table.cell(row, column).set_width(Length::from_cm(cell_width_cm));

        if (!design)
            merge_row(table, 5, 0, 3);

        // Without an image the drawing row stays empty, and a design keeps the abstract text
        // written above.
        if (!patent.image_path)
            continue;

        // Left empty when the pixel size cannot be read or fitted. The next block then still
        // clears the cell and reports the picture as failed, so such an image gives two
        // diagnostics.
        std::optional<PictureSize> size;
        try {
            const PictureSize pixels = read_pixel_size(*patent.image_path);
            size = fit_picture(pixels.width, pixels.height, picture_box_width_cm,
                               design ? design_picture_box_height_cm : picture_box_height_cm);
        } catch (const std::exception& error) {
            diagnostic(error.what());
        }
        try {
            Cell drawing = table.cell(design ? 4 : 5, 0);
            // For a design this is the abstract's cell, so the drawing takes the place of the
            // text.
            drawing.clear();
            Paragraph picture_paragraph = drawing.paragraphs().front();
            auto run = picture_paragraph.add_run();
            if (!size)
                throw std::runtime_error("picture without a size");
            run.add_picture(*patent.image_path, Length::from_cm(size->width), Length::from_cm(size->height));
            picture_paragraph.set_alignment(Alignment::center);
        } catch (const std::exception&) {
            diagnostic(picture_failed_line);
        }
    }
}

}  // namespace morlain
