#pragma once
// A toggle switch drawn as a switch: a rounded track with a knob, its label beside it.

#include <QAbstractButton>

#include <functional>

namespace tessivar {

class ToggleSwitch : public QAbstractButton {
public:
    // A checkable switch showing `text` to the right of its track; Tab gives it the focus,
    // which rings the track, and Space turns it.
    ToggleSwitch(const QString& text, QWidget* parent);

    // Calls `handler` without arguments on every toggle; an error escaping it is logged
    // on standard error as "error in the command of the switch "text": error".
    void set_on_toggled(std::function<void()> handler);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> on_toggled_;
};

}  // namespace tessivar
