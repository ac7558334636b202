/*
 * A checkable button painted as a sliding switch with its label to the right. QAbstractButton
 * keeps the checked state and emits toggled, which runs the stored handler; painting derives the
 * track's fill and the knob's place from that same state. The size hint and the painting share the
 * track and gap constants, so a change to one of these moves both.
 */
#include <toolkit/widgets/toggle_switch.hpp>

#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

namespace tessivar {
namespace {

constexpr int track_width = 36;
constexpr int track_height = 18;
constexpr int knob_inset = 3;
constexpr int label_gap = 8;
constexpr int focus_ring_width = 2;

}  // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the switch and Space turns it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The handler is looked up when the signal fires, so it may be set or replaced after
    // construction, and with none set nothing runs. A setChecked call that changes the state also
    // emits toggled, so the handler is not limited to clicks.
    QObject::connect(this, &QAbstractButton::toggled, this, [this] {
        if (on_toggled_)
            call_logging_errors(on_toggled_, "error in the command of the switch \"" + to_utf8(this->text()) + "\"");
    });
}

void ToggleSwitch::set_on_toggled(std::function<void()> handler)
{
    on_toggled_ = std::move(handler);
}

QSize ToggleSwitch::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A label 50 pixels wide gives 36 + 8 + 50 + 2 = 96. A font 20 high gives a height of 24,
    // while one 15 high gives 22, since the track's 18 is the minimum.
    return {track_width + label_gap + metrics.horizontalAdvance(text()) + 2,
            std::max(track_height, metrics.height()) + 4};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);

    const QRectF track(0, (height() - track_height) / 2.0, track_width, track_height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? colors::accent : colors::switch_off);
    painter.drawRoundedRect(track, track_height / 2.0, track_height / 2.0);

    // The keyboard focus rings the track in the text's colour, which shows on either fill.
    if (hasFocus()) {
        painter.setPen(QPen(colors::text, focus_ring_width));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so moving in by half its width keeps the ring within
        // the track; the corner radius shrinks by the same amount, from 9 to 8.
        const qreal inset = focus_ring_width / 2.0;
        painter.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), track_height / 2.0 - inset,
                                track_height / 2.0 - inset);
        painter.setPen(Qt::NoPen);
    }

    const qreal knob = track_height - 2 * knob_inset;
    // With these constants the knob is 18 - 2 * 3 = 12 wide, and its left edge is at 3 when off
    // and at 36 - 3 - 12 = 21 when on.
    const qreal knob_x = isChecked() ? track.right() - knob_inset - knob : track.left() + knob_inset;
    painter.setBrush(colors::switch_knob);
    painter.drawEllipse(QRectF(knob_x, track.top() + knob_inset, knob, knob));

    painter.setPen(colors::text);
    const QRect label(track_width + label_gap, 0, width() - track_width - label_gap, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace tessivar
