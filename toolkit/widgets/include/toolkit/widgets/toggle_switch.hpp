#pragma once
// A toggle switch drawn as a switch: a rounded track with a knob, its label beside it.

#include <QAbstractButton>

#include <functional>

namespace tessivar {

class Toggle_Switch : public QAbstractButton {
public:
    // A checkable switch showing `text` to the right of its track.
    Toggle_Switch(const QString& text, QWidget* parent);

    // Calls `command` without arguments on every toggle; an error escaping it goes to standard error.
    void set_command(std::function<void()> command);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> command_;
};

}  // namespace tessivar
