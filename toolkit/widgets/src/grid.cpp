#include <toolkit/widgets/grid.hpp>

#include <QGridLayout>

#include <stdexcept>

namespace tessivar {
namespace {

QGridLayout* grid_of(QWidget* parent)
{
    if (parent == nullptr)
        throw std::invalid_argument("grid: no parent widget to place into");
    if (parent->layout() == nullptr) {
        auto* layout = new QGridLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Without stretched columns the grid keeps its natural size in the top left corner.
        layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return layout;
    }
    auto* layout = qobject_cast<QGridLayout*>(parent->layout());
    if (layout == nullptr)
        throw std::logic_error("grid: the parent widget is laid out by another kind of layout");
    return layout;
}

}  // namespace

void add_to_grid(QWidget* parent, QWidget* widget, const GridPlace& place)
{
    if (widget == nullptr)
        throw std::invalid_argument("grid: no widget to place");
    QGridLayout* layout = grid_of(parent);
    // The margins live in a cell layout of its own: a layout takes no mouse
    // events, so widgets sharing a cell stay clickable where they do not overlap.
    auto* cell = new QGridLayout;
    cell->setContentsMargins(place.margins);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, 0, place.alignment);
    layout->addLayout(cell, place.row, place.column, place.row_span, place.column_span);
}

void set_column_stretch(QWidget* parent, int column, int stretch)
{
    QGridLayout* layout = grid_of(parent);
    layout->setColumnStretch(column, stretch);
    // A stretched column takes the extra width, so the grid fills its parent across.
    if (stretch > 0)
        layout->setAlignment(layout->alignment() & ~Qt::AlignHorizontal_Mask);
}

void set_row_stretch(QWidget* parent, int row, int stretch)
{
    QGridLayout* layout = grid_of(parent);
    layout->setRowStretch(row, stretch);
    // A stretched row takes the extra height, so the grid fills its parent downwards.
    if (stretch > 0)
        layout->setAlignment(layout->alignment() & ~Qt::AlignVertical_Mask);
}

}  // namespace tessivar
