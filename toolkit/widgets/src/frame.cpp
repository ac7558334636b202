/*
 * Paints a rounded rectangle in the given fill, or nothing when the fill is fully transparent.
 */
#include <toolkit/widgets/frame.hpp>

#include <QPainter>

namespace tessivar {
namespace {

constexpr int corner_radius = 6;

}  // namespace

Frame::Frame(QWidget* parent, QColor fill) : QFrame(parent), fill_(fill)
{
    setFrameShape(QFrame::NoFrame);
}

void Frame::paintEvent(QPaintEvent*)
{
    // The base class is not called, so the parent shows through here.
    if (fill_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(rect(), corner_radius, corner_radius);
}

}  // namespace tessivar
