#pragma once
// A frame: a rounded card of the dark appearance, or a clear container that draws nothing.

#include <toolkit/widgets/appearance.hpp>

#include <QColor>
#include <QFrame>

namespace tessivar {

class Frame : public QFrame {
public:
    // A frame in `parent` filled with `fill`, its corners rounded; Qt::transparent draws nothing.
    explicit Frame(QWidget* parent, QColor fill = colors::card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

}  // namespace tessivar
