#include <toolkit/widgets/frame.hpp>

#include <toolkit/widgets/appearance.hpp>

#include <QPainter>

namespace tessivar {

Frame::Frame(QWidget* parent, const FrameOptions& options)
    : QFrame(parent),
      fill_(options.fg_color == "card" ? QColor(colors::card) : option_color(options.fg_color)),
      corner_radius_(options.corner_radius)
{
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(options.width, options.height);
}

void Frame::paintEvent(QPaintEvent*)
{
    if (fill_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(rect(), corner_radius_, corner_radius_);
}

}  // namespace tessivar
