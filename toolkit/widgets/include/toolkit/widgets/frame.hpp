#pragma once
// A frame: a rounded card of the dark appearance, or a transparent container.

#include <QFrame>

#include <string>

namespace tessivar {

// How a frame looks; a width or height of 0 lets its content decide.
struct FrameOptions {
    int width = 0;
    int height = 0;
    std::string fg_color = "card";  // "card", "transparent" or a Qt colour name
    int corner_radius = 6;
};

class Frame : public QFrame {
public:
    // A frame in `parent`, at least as large as the options ask.
    explicit Frame(QWidget* parent, const FrameOptions& options = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    int corner_radius_;
};

}  // namespace tessivar
