#pragma once
// Grid placement as the window is laid out: a cell and its spans, the margins kept
// free around the widget, and its alignment in the cell as QGridLayout reads it: a
// direction without an alignment flag is filled, Qt::AlignCenter centres both ways.
// Widgets may share a cell and are then set apart by their margins. A grid without
// stretched columns keeps its natural size in its parent's top left.

#include <QMargins>
#include <QWidget>

namespace tessivar {

// No alignment at all: the widget fills its cell.
inline constexpr Qt::Alignment fill_cell{};

// Where a widget goes in its parent's grid.
struct GridPlace {
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
    QMargins margins{};
    Qt::Alignment alignment = Qt::AlignCenter;
};

// Puts `widget` into the grid of `parent`, which gets a grid without margins on first use;
// throws std::invalid_argument for a missing widget or parent and std::logic_error when
// `parent` already has another kind of layout.
void add_to_grid(QWidget* parent, QWidget* widget, const GridPlace& place);

// Gives a column of the grid of `parent` its share of extra width.
void set_column_stretch(QWidget* parent, int column, int stretch);

// Gives a row of the grid of `parent` its share of extra height.
void set_row_stretch(QWidget* parent, int row, int stretch);

}  // namespace tessivar
