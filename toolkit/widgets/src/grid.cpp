#include <toolkit/widgets/grid.hpp>

#include <QGridLayout>

#include <stdexcept>
#include <string>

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
        // Without weights the grid keeps its natural size in the top left corner.
        layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return layout;
    }
    auto* layout = qobject_cast<QGridLayout*>(parent->layout());
    if (layout == nullptr)
        throw std::logic_error("grid: the parent widget is laid out by another kind of layout");
    return layout;
}

}  // namespace

Qt::Alignment sticky_alignment(std::string_view sticky)
{
    bool north = false, south = false, east = false, west = false;
    for (char side : sticky) {
        switch (side) {
        case 'n': north = true; break;
        case 's': south = true; break;
        case 'e': east = true; break;
        case 'w': west = true; break;
        default:
            throw std::invalid_argument("grid: sticky \"" + std::string(sticky) + "\" may hold only n, s, e and w");
        }
    }
    // No flag in a direction lets the widget fill it; Qt centres a widget that cannot grow.
    Qt::Alignment alignment;
    if (west != east)
        alignment |= west ? Qt::AlignLeft : Qt::AlignRight;
    else if (!west)
        alignment |= Qt::AlignHCenter;
    if (north != south)
        alignment |= north ? Qt::AlignTop : Qt::AlignBottom;
    else if (!north)
        alignment |= Qt::AlignVCenter;
    return alignment;
}

void grid(QWidget* widget, QWidget* parent, const GridPlace& place)
{
    if (widget == nullptr)
        throw std::invalid_argument("grid: no widget to place");
    const Qt::Alignment alignment = sticky_alignment(place.sticky);
    QGridLayout* layout = grid_of(parent);
    // The spacing lives in a cell layout of its own: a layout takes no mouse
    // events, so widgets sharing a cell stay clickable where they do not overlap.
    auto* cell = new QGridLayout;
    cell->setContentsMargins(place.padx.before, place.pady.before, place.padx.after, place.pady.after);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, 0, alignment);
    layout->addLayout(cell, place.row, place.column, place.row_span, place.column_span);
}

void set_column_weight(QWidget* parent, int column, int weight)
{
    QGridLayout* layout = grid_of(parent);
    layout->setColumnStretch(column, weight);
    // A weighted column takes the extra width, so the grid fills its parent across.
    if (weight > 0)
        layout->setAlignment(layout->alignment() & ~Qt::AlignHorizontal_Mask);
}

}  // namespace tessivar
