#pragma once
// Grid placement as the window is laid out: a cell, spans, outer spacing as
// (before, after) pairs of pixels, and sticky sides. A widget that sticks to
// two opposite sides fills that direction, to one side clings to it, to none is
// centred; widgets may share a cell and are then set apart by their spacing.
// A grid without weighted columns keeps its natural size in its parent's top left.

#include <QWidget>

#include <string>
#include <string_view>

namespace tessivar {

// Outer spacing on the two sides of one direction; one number applies to both.
struct Pad {
    int before = 0;
    int after = 0;
    constexpr Pad() = default;
    constexpr Pad(int both) : before(both), after(both) {}
    constexpr Pad(int before_side, int after_side) : before(before_side), after(after_side) {}
};

// Where a widget goes in its parent's grid.
struct GridPlace {
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
    Pad padx{};
    Pad pady{};
    std::string sticky{};  // letters of "nsew"; empty centres the widget
};

// Puts `widget` into the grid of `parent`, which gets a grid without margins on first use;
// throws std::invalid_argument for a bad sticky text and std::logic_error when `parent`
// already has another kind of layout.
void grid(QWidget* widget, QWidget* parent, const GridPlace& place);

// Gives a column of the grid of `parent` its share of extra width.
void set_column_weight(QWidget* parent, int column, int weight);

// The alignment that keeps a widget at its sticky sides; throws std::invalid_argument
// naming the text when it holds anything but the letters n, s, e and w.
Qt::Alignment sticky_alignment(std::string_view sticky);

}  // namespace tessivar
