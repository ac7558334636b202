#include <toolkit/widgets/button_set.hpp>

#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace tessivar {
namespace {

constexpr int default_height = 28;
constexpr int icon_margin = 2;
constexpr int focus_ring_width = 2;

QString css_color(const QColor& color)
{
    return QString("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor hover_color(const QColor& fill)
{
    if (fill == colors::accent)
        return colors::accent_hover;
    if (fill.alpha() == 0)
        return QColor(255, 255, 255, 24);
    return fill.lighter(130);
}

// The ring around a button with the keyboard focus: the accent, or the text's colour on an accent fill.
QColor focus_ring_color(const QColor& fill)
{
    return fill == colors::accent ? colors::text : colors::accent;
}

// The focus ring takes its width from the padding, so a button keeps its size and content with it.
QString button_style(const ButtonOptions& options, int height)
{
    const int radius = std::clamp(options.corner_radius, 0, height / 2);
    const int side_padding = options.text.empty() ? icon_margin : 8;
    return QString("QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px;"
                   " padding: 0px %4px; outline: none; }"
                   "QPushButton:hover { background-color: %5; }"
                   "QPushButton:focus { border: %6px solid %7; padding: 0px %8px; }"
                   "QPushButton:disabled { background-color: %1; color: %9; }")
        .arg(css_color(options.fill), colors::text.name())
        .arg(radius)
        .arg(side_padding)
        .arg(css_color(options.enabled ? hover_color(options.fill) : options.fill))
        .arg(focus_ring_width)
        .arg(focus_ring_color(options.fill).name())
        .arg(side_padding - focus_ring_width)
        .arg(colors::disabled_text.name());
}

// A push button that Return and Enter press, as Space does, while it has the keyboard focus.
class KeyboardButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The icon at its display size, or a null icon (and a diagnostic line) when the file cannot be read.
QIcon load_icon(const ButtonOptions& options)
{
    QImageReader reader(path_qstring(options.icon_file));
    QImage image = reader.read();
    if (image.isNull()) {
        std::cout << "ButtonSet: button \"" << options.name << "\" shows no icon: cannot read \""
                  << utf8_of(options.icon_file) << "\" (" << to_utf8(reader.errorString()) << ")" << std::endl;
        return {};
    }
    if (!options.icon_size.isEmpty()) {
        const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
        image = image.scaled(options.icon_size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    QIcon icon;
    // The same picture when disabled: the header images are disabled buttons.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

}  // namespace

QPushButton* ButtonSet::add(QWidget* parent, ButtonOptions options)
{
    if (buttons_.contains(options.name))
        throw std::invalid_argument("ButtonSet: a button named \"" + options.name + "\" exists already");
    // Bad options fail here, before a half-made button lands in the parent.
    if (!options.fill.isValid())
        throw std::invalid_argument("ButtonSet: the fill of button \"" + options.name + "\" is not a colour");

    QIcon icon = options.icon_file.empty() ? QIcon() : load_icon(options);
    const QSize icon_size = options.icon_size.isEmpty() ? icon.availableSizes().value(0) : options.icon_size;
    const int height = std::max(default_height, icon.isNull() ? 0 : icon_size.height() + 2 * icon_margin);
    const QString style = button_style(options, height);

    auto* button = new KeyboardButton(to_qstring(options.text), parent);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setIconSize(icon_size);
    }
    button->setMinimumHeight(height);
    button->setMinimumWidth(options.minimum_width);
    button->setStyleSheet(style);
    button->setFont(ui_font(13, false));
    button->setEnabled(options.enabled);
    button->setCursor(options.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab reaches a button, a click leaves the focus where it was; the header's pictures take none.
    button->setFocusPolicy(options.enabled ? Qt::TabFocus : Qt::NoFocus);
    button->setToolTip(to_qstring(options.tool_tip));
    if (options.on_clicked)
        QObject::connect(button, &QPushButton::clicked, button,
                         logging_errors(std::move(options.on_clicked),
                                        "error in the command of button \"" + options.name + "\""));

    add_to_grid(parent, button, options.place);
    buttons_.emplace(std::move(options.name), button);
    return button;
}

QPushButton* ButtonSet::button(std::string_view name) const
{
    const auto found = buttons_.find(name);
    if (found == buttons_.end())
        throw std::out_of_range("ButtonSet: no button named \"" + std::string(name) + "\"");
    if (found->second.isNull())
        throw std::out_of_range("ButtonSet: the button \"" + std::string(name) + "\" is gone");
    return found->second;
}

}  // namespace tessivar
