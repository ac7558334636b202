/*
 * Builds push buttons from an options struct and keeps each one's widget pointer and options under
 * its name. add_button loads the icon first, since the icon decides the height and the height
 * limits the corner radius in the style sheet. Later access goes through made(), which rejects
 * unknown names and destroyed widgets. The parent owns the widgets; the map only watches them.
 */
#include <toolkit/widgets/set_button.hpp>

#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QApplication>
#include <QImageReader>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace tessivar {
namespace {

constexpr int default_height = 28;
constexpr int icon_margin = 2;

// Keeps the alpha, which QColor::name() would drop, so a transparent fill stays transparent in the
// style sheet.
QString css_color(const QColor& color)
{
    return QString("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// A fully transparent fill gets a faint white veil, because lighter() keeps an alpha of 0 and the
// hover would not show. Other given colours become 30% brighter, though black stays black.
QColor hover_color(const ButtonOptions& options, const QColor& fill)
{
    if (options.fg_color.empty())
        return QColor(colors::accent_hover);
    if (fill.alpha() == 0)
        return QColor(255, 255, 255, 24);
    return fill.lighter(130);
}

QString button_style(const ButtonOptions& options, int height)
{
    const QColor fill = option_color(options.fg_color);
    // Half the height is the largest radius that fits: at height 28, a radius of 20 becomes 14 and
    // a negative one 0.
    const int radius = std::clamp(options.corner_radius, 0, height / 2);
    const int side_padding = options.text.empty() ? icon_margin : 8;
    // A disabled button gets its own fill as the hover colour, so it does not react to the
    // pointer.
    return QString("QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px;"
                   " padding: 0px %4px; }"
                   "QPushButton:hover { background-color: %5; }"
                   "QPushButton:disabled { background-color: %1; color: %6; }")
        .arg(css_color(fill), colors::text)
        .arg(radius)
        .arg(side_padding)
        .arg(css_color(options.enabled ? hover_color(options, fill) : fill), colors::disabled_text);
}

// The icon at its display size, or a null icon (and a diagnostic line) when the file cannot be read.
QIcon load_icon(const ButtonOptions& options)
{
    QImageReader reader(path_qstring(options.image_path));
    QImage image = reader.read();
    if (image.isNull()) {
        std::cout << "Set_Button: button \"" << options.button_name << "\" shows no icon: cannot read \""
                  << utf8_of(options.image_path) << "\" (" << to_utf8(reader.errorString()) << ")" << std::endl;
        return {};
    }
    if (!options.size.isEmpty()) {
        // The image is scaled to physical pixels and then marked with the ratio, so it stays sharp
        // at its logical size: 40 x 40 at ratio 1.5 becomes 60 x 60 pixels shown as 40 x 40.
        const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
        image = image.scaled(options.size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    QIcon icon;
    // The same picture when disabled: the header images are disabled buttons.
    icon.addPixmap(pixmap, QIcon::Normal);
    // Without this pixmap QIcon would derive a greyed one for the disabled state.
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

}  // namespace

QPushButton* Set_Button::add_button(QWidget* parent, ButtonOptions options)
{
    // A name stays taken even after its widget is destroyed, since entries are not erased.
    if (buttons_.contains(options.button_name))
        throw std::invalid_argument("Set_Button: a button named \"" + options.button_name + "\" exists already");

    // Bad options fail here, before a half-made button lands in the parent.
    sticky_alignment(options.place.sticky);
    QIcon icon = options.image_path.empty() ? QIcon() : load_icon(options);
    // For a null icon the list is empty and value(0) gives an invalid size, which the isNull()
    // checks below keep out of use.
    const QSize icon_size = options.size.isEmpty() ? icon.availableSizes().value(0) : options.size;
    // An icon 40 pixels high gives 40 + 2 * 2 = 44, while one of 20 gives 24 and the default of 28
    // wins.
    const int height = std::max(default_height, icon.isNull() ? 0 : icon_size.height() + 2 * icon_margin);
    const QString style = button_style(options, height);

    auto* button = new QPushButton(to_qstring(options.text), parent);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setIconSize(icon_size);
    }
    button->setMinimumHeight(height);
    button->setMinimumWidth(options.width);
    button->setStyleSheet(style);
    button->setFont(ui_font(13, false));
    button->setEnabled(options.enabled);
    button->setCursor(options.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Neither Tab nor a click moves the focus here, so an entry being typed in keeps it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(to_qstring(options.tooltip));
    if (options.button_event)
        QObject::connect(button, &QPushButton::clicked, button,
                         logging_errors(options.button_event,
                                        "error in the command of button \"" + options.button_name + "\""));

    grid(button, parent, options.place);
    // The name is copied first, because moving the options into Made would leave
    // options.button_name moved from before emplace reads it.
    const std::string name = options.button_name;
    buttons_.emplace(name, Made{button, std::move(options)});
    return button;
}

const Set_Button::Made& Set_Button::made(std::string_view button_name) const
{
    const auto found = buttons_.find(button_name);
    if (found == buttons_.end())
        throw std::out_of_range("Set_Button: no button named \"" + std::string(button_name) + "\"");
    if (found->second.widget.isNull())
        throw std::out_of_range("Set_Button: the button \"" + std::string(button_name) + "\" is gone");
    return found->second;
}

std::string Set_Button::cget(std::string_view button_name, std::string_view option) const
{
    const Made& button = made(button_name);
    // Read from the widget, since configure changes the caption there and leaves the stored
    // options alone.
    if (option == "text")
        return to_utf8(button.widget->text());
    if (option == "image_path")
        return utf8_of(button.options.image_path);
    if (option == "fg_color")
        return button.options.fg_color;
    // This is the requested minimum, not the width on screen; likewise the radius below is the one
    // given, before clamping.
    if (option == "width")
        return std::to_string(button.options.width);
    if (option == "corner_radius")
        return std::to_string(button.options.corner_radius);
    // isEnabled() is also false while a parent widget is disabled.
    if (option == "state")
        return button.widget->isEnabled() ? "normal" : "disabled";
    throw std::invalid_argument("Set_Button::cget: button \"" + std::string(button_name) + "\" has no option \"" +
                                std::string(option) + "\"");
}

void Set_Button::configure(std::string_view button_name, std::string_view text)
{
    const Made& button = made(button_name);
    // The style sheet is not rebuilt, so the side padding stays as chosen from the first caption.
    button.widget->setText(to_qstring(text));
}

QPushButton* Set_Button::button(std::string_view button_name) const
{
    return made(button_name).widget;
}

}  // namespace tessivar
