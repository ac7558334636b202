/*
 * Reads and edits tables through handles on their XML nodes: a table leads to its rows, a row to
 * its cells, and each handle passes on the document pointer it holds. Columns are counted in grid
 * columns, so a cell with a gridSpan answers for several of them. Merging cells and setting a
 * column width both end in fit_width_to_grid, which brings cell widths into line with w:tblGrid.
 * An index out of range raises std::out_of_range, while a merge that cannot be done or an unknown
 * style name raises DocxError.
 */
#include <toolkit/word/table.hpp>

#include "cell_margins.hpp"
#include "document_state.hpp"
#include "messages.hpp"
#include "text.hpp"
#include "xml.hpp"

#include <toolkit/word/error.hpp>

#include <algorithm>
#include <stdexcept>

namespace tessivar::docx {
namespace {

// A missing, malformed, zero or negative gridSpan counts as 1, so each cell covers at least one
// column and the column sums below always advance.
std::size_t span_of(pugi::xml_node cell)
{
    const std::int64_t span = detail::attribute_number(cell.child("w:tcPr").child("w:gridSpan"), "w:val", 1);
    return span > 1 ? static_cast<std::size_t>(span) : 1;
}

// Block content of a cell: its paragraphs, tables and content controls.
std::vector<pugi::xml_node> blocks_of(pugi::xml_node cell)
{
    std::vector<pugi::xml_node> blocks;
    for (pugi::xml_node child : cell.children())
        if (detail::named(child, "w:p") || detail::named(child, "w:tbl") || detail::named(child, "w:sdt"))
            blocks.push_back(child);
    return blocks;
}

bool is_empty_paragraph(pugi::xml_node block)
{
    return detail::named(block, "w:p") && !block.child("w:r");
}

// A cell holding one paragraph without runs.
bool is_empty_cell(pugi::xml_node cell)
{
    const std::vector<pugi::xml_node> blocks = blocks_of(cell);
    return blocks.size() == 1 && is_empty_paragraph(blocks.front());
}

// Moves the content of `from` to the end of `to`, as Word does when merging: an empty cell
// gives nothing, and an empty last paragraph of `to` makes room.
void move_content(pugi::xml_node from, pugi::xml_node to)
{
    // Leaving early keeps `to` as it is, its own empty last paragraph included.
    if (is_empty_cell(from))
        return;
    if (const std::vector<pugi::xml_node> blocks = blocks_of(to); !blocks.empty() && is_empty_paragraph(blocks.back()))
        to.remove_child(blocks.back());
    for (pugi::xml_node child = from.first_child(); child;) {
        // The next sibling is taken before the move, because afterwards the child's siblings are
        // those in `to`.
        const pugi::xml_node next = child.next_sibling();
        // The cell properties stay behind: `to` keeps its own, and a second w:tcPr would not be
        // valid.
        if (!detail::named(child, "w:tcPr"))
            to.append_move(child);
        child = next;
    }
    // A cell has to end with a paragraph, so the emptied one gets a new one.
    from.append_child("w:p");
}

// The w:tcW element if it is measured in twips ("dxa"), else an empty node. Percentage and
// automatic widths are thereby left alone by the callers, which add and overwrite twips.
pugi::xml_node width_of(pugi::xml_node cell)
{
    pugi::xml_node width = cell.child("w:tcPr").child("w:tcW");
    return std::string_view(width.attribute("w:type").value()) == "dxa" ? width : pugi::xml_node{};
}

// The table that holds `node`, or an empty node.
pugi::xml_node table_of(pugi::xml_node node)
{
    // The climb passes through the row and whatever wraps it, and stops at the innermost table
    // when tables are nested.
    pugi::xml_node table = node.parent();
    while (table && !detail::named(table, "w:tbl"))
        table = table.parent();
    return table;
}

// The grid columns' widths in twips; 0 for one that gives none.
std::vector<std::int64_t> grid_of(pugi::xml_node table)
{
    std::vector<std::int64_t> widths;
    for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol"))
        widths.push_back(std::max<std::int64_t>(detail::attribute_number(column, "w:w", 0), 0));
    return widths;
}

// The first grid column the cell covers.
std::size_t first_column_of(pugi::xml_node cell)
{
    std::size_t column = 0;
    for (pugi::xml_node before = cell.previous_sibling("w:tc"); before; before = before.previous_sibling("w:tc"))
        column += span_of(before);
    return column;
}

// A width in twips becomes that of the grid columns the cell spans from `first`, when the grid
// gives them all.
void fit_width_to_grid(pugi::xml_node cell, std::size_t first, const std::vector<std::int64_t>& grid)
{
    pugi::xml_node width = width_of(cell);
    // `end` is one past the last column covered: a cell at column 1 with span 2 has end 3 and
    // needs a grid of at least three columns.
    const std::size_t end = first + span_of(cell);
    if (!width || end > grid.size())
        return;
    std::int64_t sum = 0;
    for (std::size_t column = first; column < end; ++column) {
        // One unknown column makes the sum meaningless, so the width the cell had is kept.
        if (grid[column] == 0)
            return;
        sum += grid[column];
    }
    detail::set_attribute(width, "w:w", sum);
}

}  // namespace

std::string Cell::text() const
{
    std::string text;
    // A flag rather than a test for empty text, so that an empty first paragraph still yields its
    // line break: "" and "a" read as "\na".
    bool first = true;
    for (pugi::xml_node paragraph : node_.children("w:p")) {
        if (!first)
            text += '\n';
        text += detail::paragraph_text(paragraph);
        first = false;
    }
    return text;
}

std::vector<Paragraph> Cell::paragraphs() const
{
    std::vector<Paragraph> paragraphs;
    for (pugi::xml_node paragraph : node_.children("w:p"))
        paragraphs.emplace_back(paragraph, document_);
    return paragraphs;
}

void Cell::clear()
{
    detail::remove_children_except(node_, "w:tcPr");
    // The schema wants at least one paragraph in a cell, even an empty one.
    node_.append_child("w:p");
}

void Cell::set_vertical_alignment(VerticalAlignment alignment)
{
    const char* value = alignment == VerticalAlignment::top      ? "top"
                        : alignment == VerticalAlignment::bottom ? "bottom"
                                                                 : "center";
    pugi::xml_node properties = detail::ensure_first_child(node_, "w:tcPr");
    detail::set_attribute(detail::ensure_child(properties, "w:vAlign", detail::cell_properties_order), "w:val", value);
}

void Cell::set_width(Length width)
{
    pugi::xml_node properties = detail::ensure_first_child(node_, "w:tcPr");
    pugi::xml_node element = detail::ensure_child(properties, "w:tcW", detail::cell_properties_order);
    detail::set_attribute(element, "w:w", width.twips());
    // Any former unit is replaced, since the number is now in twips; it also makes the width one
    // that width_of accepts.
    detail::set_attribute(element, "w:type", "dxa");
}

CellMargins Cell::margins() const
{
    // Nearest source first: the cell's own margins, then the table's, then those of its style
    // chain, and Word's defaults for sides still open. A table without w:tblStyle passes an empty
    // id, which selects the default table style.
    detail::PartialMargins margins = detail::read_margins(node_.child("w:tcPr").child("w:tcMar"));
    const pugi::xml_node table_properties = table_of(node_).child("w:tblPr");
    margins.fill_from(detail::read_margins(table_properties.child("w:tblCellMar")));
    margins.fill_from(document_->styles().cell_margins(table_properties.child("w:tblStyle").attribute("w:val").value()));
    return margins.or_word_defaults();
}

std::size_t Cell::grid_span() const
{
    return span_of(node_);
}

// Merges this cell with the cells to its right up to and including `other`. Both must have the
// same parent and `other` must come later, otherwise DocxError is thrown before anything has
// changed. The swallowed cells leave the tree, so handles to them must not be used afterwards.
Cell Cell::merge(const Cell& other)
{
    if (other.node_ == node_)
        return *this;
    // The cells are gathered before any is removed, as removing them during the walk would cut the
    // sibling chain it follows.
    std::vector<pugi::xml_node> swallowed;
    bool found = false;
    if (other.node_.parent() == node_.parent()) {
        for (pugi::xml_node next = node_.next_sibling(); next && !found; next = next.next_sibling()) {
            if (detail::named(next, "w:tc")) {
                swallowed.push_back(next);
                found = next == other.node_;
            }
        }
    }
    if (!found)
        throw DocxError(std::string(detail::text_merge_failed));

    std::size_t span = span_of(node_);
    for (pugi::xml_node cell : swallowed) {
        move_content(cell, node_);
        // The added widths are what remains when the grid cannot supply the width; otherwise
        // fit_width_to_grid replaces them at the end.
        if (pugi::xml_node mine = width_of(node_), theirs = width_of(cell); mine && theirs)
            detail::set_attribute(mine, "w:w",
                                  detail::attribute_number(mine, "w:w", 0) + detail::attribute_number(theirs, "w:w", 0));
        // Spans add up, not cells: merging cells of span 1, 2 and 1 gives a gridSpan of 4. The
        // span is read before the cell is removed.
        span += span_of(cell);
        node_.parent().remove_child(cell);
    }
    pugi::xml_node properties = detail::ensure_first_child(node_, "w:tcPr");
    detail::set_attribute(detail::ensure_child(properties, "w:gridSpan", detail::cell_properties_order), "w:val",
                          static_cast<std::int64_t>(span));
    // This has to follow the new gridSpan, from which the covered columns are worked out.
    fit_width_to_grid(node_, first_column_of(node_), grid_of(table_of(node_)));
    return *this;
}

std::vector<Cell> Row::cells() const
{
    std::vector<Cell> cells;
    // A cell is repeated for each grid column it spans, so that the index is the column: spans 2
    // and 1 give A, A, B.
    for (pugi::xml_node cell : node_.children("w:tc"))
        for (std::size_t k = span_of(cell); k > 0; --k)
            cells.emplace_back(cell, document_);
    return cells;
}

Cell Row::cell(std::size_t column) const
{
    std::size_t start = 0;
    for (pugi::xml_node cell : node_.children("w:tc")) {
        // `start` is now the column just past this cell. With spans 2 and 1, column 1 is below 2
        // and gives the first cell; column 2 is below 3 and gives the second.
        start += span_of(cell);
        if (column < start)
            return {cell, document_};
    }
    throw std::out_of_range(detail::concat({detail::text_no_column, std::to_string(column)}));
}

void Row::set_height(Length height)
{
    pugi::xml_node properties = detail::ensure_child(node_, "w:trPr", detail::row_children_order);
    pugi::xml_node element = detail::ensure_child(properties, "w:trHeight", detail::row_properties_order);
    detail::set_attribute(element, "w:val", height.twips());
}

void Row::set_height(Length height, HeightRule rule)
{
    // This creates w:trPr and w:trHeight, which the lookup below relies on. Called on its own, it
    // leaves an existing w:hRule unchanged.
    set_height(height);
    pugi::xml_node element = node_.child("w:trPr").child("w:trHeight");
    detail::set_attribute(element, "w:hRule", rule == HeightRule::exact ? "exact" : "atLeast");
}

std::vector<Row> Table::rows() const
{
    std::vector<Row> rows;
    for (pugi::xml_node row : node_.children("w:tr"))
        rows.emplace_back(row, document_);
    return rows;
}

Row Table::row(std::size_t index) const
{
    std::size_t position = 0;
    for (pugi::xml_node row : node_.children("w:tr"))
        if (position++ == index)
            return {row, document_};
    throw std::out_of_range(detail::concat({detail::text_no_row, std::to_string(index)}));
}

std::size_t Table::row_count() const
{
    std::size_t count = 0;
    for ([[maybe_unused]] pugi::xml_node row : node_.children("w:tr"))
        ++count;
    return count;
}

std::size_t Table::column_count() const
{
    std::size_t count = 0;
    for ([[maybe_unused]] pugi::xml_node column : node_.child("w:tblGrid").children("w:gridCol"))
        ++count;
    return count;
}

void Table::set_column_width(std::size_t column, Length width)
{
    std::size_t index = 0;
    pugi::xml_node grid_column = node_.child("w:tblGrid").child("w:gridCol");
    for (; grid_column && index < column; grid_column = grid_column.next_sibling("w:gridCol"))
        ++index;
    if (!grid_column)
        throw std::out_of_range(detail::concat({detail::text_no_grid_column, std::to_string(column)}));
    detail::set_attribute(grid_column, "w:w", width.twips());
    // Read after the change, so that the cells are fitted to the new width.
    const std::vector<std::int64_t> grid = grid_of(node_);
    for (pugi::xml_node row : node_.children("w:tr")) {
        std::size_t first = 0;
        for (pugi::xml_node cell : row.children("w:tc")) {
            // Cells in all columns are refitted, not just those over the changed one. If a grid of
            // 1000, 2000, 3000 has column 1 set to 2500, a cell over columns 1 and 2 becomes 5500.
            fit_width_to_grid(cell, first, grid);
            first += span_of(cell);
        }
    }
}

Cell Table::cell(std::size_t row_index, std::size_t column) const
{
    return row(row_index).cell(column);
}

void Table::set_style(std::string_view name)
{
    // The name is resolved before the table is touched, so an unknown style leaves it unchanged.
    const std::optional<std::string> id = document_->styles().table_style_id(name);
    if (!id)
        throw DocxError(
            detail::concat({detail::text_style_missing_before, name, detail::text_style_missing_after}));
    pugi::xml_node properties = detail::ensure_first_child(node_, "w:tblPr");
    detail::set_attribute(detail::ensure_child(properties, "w:tblStyle", detail::table_properties_order), "w:val", *id);
}

}  // namespace tessivar::docx
