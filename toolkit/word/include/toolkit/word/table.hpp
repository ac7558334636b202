#pragma once
// Tables, rows and cells: cheap handles on `w:tbl`, `w:tr` and `w:tc` nodes.
// Columns are grid columns: a cell merged over several columns is reached
// through each of them.

#include <toolkit/word/format.hpp>
#include <toolkit/word/length.hpp>
#include <toolkit/word/paragraph.hpp>

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::docx {

// The space between a cell's borders and its content.
struct CellMargins {
    Length top;
    Length left;
    Length bottom;
    Length right;
};

class Cell {
public:
    Cell(pugi::xml_node node, detail::DocumentState* document) : node_(node), document_(document) {}

    pugi::xml_node node() const { return node_; }
    // Its paragraphs' texts joined by "\n".
    std::string text() const;
    std::vector<Paragraph> paragraphs() const;
    // Removes all content and leaves one empty paragraph.
    void clear();
    void set_vertical_alignment(VerticalAlignment alignment);
    // The preferred width (`w:tcW`, type dxa).
    void set_width(Length width);
    // The margins a word processor lays the cell out with, side by side: the cell's own
    // (`w:tcMar`), else its table's (`w:tblCellMar`), else its table style's through the
    // styles it is based on (the default table style's for a table without one), else Word's
    // defaults: none above and below, 0.19 cm left and right.
    CellMargins margins() const;
    // The number of grid columns it covers (`w:gridSpan`, 1 when absent).
    std::size_t grid_span() const;
    // Merges this cell with `other`, a cell further right in the same row, and every cell
    // between: one `w:tc` with the summed `w:gridSpan`, holding the cells' paragraphs in order
    // except empty ones. A width in twips becomes that of the grid columns it now spans (the
    // cells' widths summed where the grid does not say). Returns the merged cell. Throws
    // DocxError when `other` is not to the right in the same row.
    Cell merge(const Cell& other);

    friend bool operator==(const Cell& a, const Cell& b) { return a.node_ == b.node_; }

private:
    pugi::xml_node node_;
    detail::DocumentState* document_;
};

class Row {
public:
    Row(pugi::xml_node node, detail::DocumentState* document) : node_(node), document_(document) {}

    pugi::xml_node node() const { return node_; }
    // One cell per grid column (a merged cell repeated for each column it covers).
    std::vector<Cell> cells() const;
    // The cell covering grid column `column`. Throws std::out_of_range.
    Cell cell(std::size_t column) const;
    // The height (`w:trHeight`), with the default rule (at least) or the one given.
    void set_height(Length height);
    void set_height(Length height, HeightRule rule);

    friend bool operator==(const Row& a, const Row& b) { return a.node_ == b.node_; }

private:
    pugi::xml_node node_;
    detail::DocumentState* document_;
};

class Table {
public:
    Table(pugi::xml_node node, detail::DocumentState* document) : node_(node), document_(document) {}

    pugi::xml_node node() const { return node_; }
    std::vector<Row> rows() const;
    // Throws std::out_of_range.
    Row row(std::size_t index) const;
    std::size_t row_count() const;
    // The number of grid columns (`w:gridCol`).
    std::size_t column_count() const;
    // The width of grid column `column` (`w:gridCol`). Every cell whose width is in twips then
    // has the width of the grid columns it spans, so that word processors that lay the table
    // out by its grid and those that go by its cells agree. Throws std::out_of_range.
    void set_column_width(std::size_t column, Length width);
    // The cell covering grid column `column` of row `row`. Throws std::out_of_range.
    Cell cell(std::size_t row, std::size_t column) const;
    // The table style whose `w:name` is `name` (e.g. "Table Grid"), found in the styles part.
    // Throws DocxError when the document has no table style of that name.
    void set_style(std::string_view name);

    friend bool operator==(const Table& a, const Table& b) { return a.node_ == b.node_; }

private:
    pugi::xml_node node_;
    detail::DocumentState* document_;
};

}  // namespace tessivar::docx
