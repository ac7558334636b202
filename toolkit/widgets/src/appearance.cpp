/*
 * Sets the look of the whole application in two layers, a palette and a style sheet, both filled
 * from the header's colours. The font comes from the first wanted family that is installed.
 * apply_dark_appearance ties these together and needs a QApplication that already exists, because
 * style, palette, font and sheet all belong to it.
 */
#include <toolkit/widgets/appearance.hpp>

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

#include <stdexcept>
#include <utility>

namespace tessivar {
namespace {

// Entries, text boxes and menus draw from the style sheet; the rest from the palette.
// "@name" stands for the colour of that name, so the colours live in one place.
constexpr const char* style_sheet = R"(
QLineEdit {
    background-color: @entry; color: @text;
    border: 2px solid @entry_border; border-radius: 6px; padding: 0px 6px;
}
QLineEdit:focus { border-color: @accent; }
QTextEdit { background-color: @text_box; color: @text; border: 1px solid @text_box; padding: 3px; }
QTextEdit:focus { border-color: @accent; }
QComboBox {
    background-color: @accent; color: @text;
    border: none; border-radius: 6px; padding: 0px 8px;
}
QComboBox:hover { background-color: @accent_hover; }
QComboBox QAbstractItemView {
    background-color: @card; color: @text;
    selection-background-color: @accent; border: 1px solid @entry_border;
}
QLabel { color: @text; background: transparent; }
QProgressBar { background-color: @entry; border: none; border-radius: 3px; }
QProgressBar::chunk { background-color: @accent; border-radius: 3px; }
QScrollBar:vertical { background: @text_box; width: 12px; }
QScrollBar::handle:vertical { background: @switch_off; border-radius: 5px; min-height: 24px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
)";

constexpr const char* preferred_family = "Microsoft JhengHei";
constexpr const char* fallback_families[] = {"Noto Sans CJK TC", "Noto Sans TC", "Noto Sans CJK SC"};
constexpr int default_pixel_size = 13;

QString themed_style_sheet()
{
    // A replacement also hits a name that begins a longer one, so the longer name must come first.
    // With "@entry" ahead of "@entry_border", the border would turn into "#343638_border". A new
    // colour must keep to this order.
    const std::pair<const char*, QColor> names[] = {
        {"@entry_border", colors::entry_border}, {"@entry", colors::entry},
        {"@text_box", colors::text_box},         {"@text", colors::text},
        {"@accent_hover", colors::accent_hover}, {"@accent", colors::accent},
        {"@card", colors::card},                 {"@switch_off", colors::switch_off},
    };
    QString sheet = style_sheet;
    // QColor::name() gives "#rrggbb" and drops the alpha, so only opaque colours come through
    // unchanged.
    for (const auto& [name, color] : names)
        sheet.replace(name, color.name());
    return sheet;
}

}  // namespace

void apply_dark_appearance()
{
    // The cast gives null both when no application exists and when it is one without widgets;
    // either way the caller gets the exception.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        throw std::logic_error("apply_dark_appearance: no QApplication is running");

    // Fusion draws from the palette on every platform, while native styles may ignore parts of it.
    // QApplication takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette palette;
    palette.setColor(QPalette::Window, colors::window);
    palette.setColor(QPalette::WindowText, colors::text);
    palette.setColor(QPalette::Base, colors::entry);
    palette.setColor(QPalette::AlternateBase, colors::card);
    palette.setColor(QPalette::Text, colors::text);
    palette.setColor(QPalette::PlaceholderText, colors::placeholder);
    palette.setColor(QPalette::Button, colors::card);
    palette.setColor(QPalette::ButtonText, colors::text);
    palette.setColor(QPalette::Highlight, colors::accent);
    palette.setColor(QPalette::HighlightedText, colors::text);
    palette.setColor(QPalette::ToolTipBase, colors::card);
    palette.setColor(QPalette::ToolTipText, colors::text);
    QApplication::setPalette(palette);
    // If no wanted family is installed, ui_font falls back to the family in force before this
    // call.
    QApplication::setFont(ui_font(default_pixel_size, false));
    application->setStyleSheet(themed_style_sheet());
}

QString ui_font_family()
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(preferred_family, Qt::CaseInsensitive))
        return preferred_family;
    // The order is the preference: with the second and third installed but not the first, the
    // second is returned.
    for (const char* family : fallback_families)
        if (families.contains(family, Qt::CaseInsensitive))
            return family;
    return QApplication::font().family();
}

QFont ui_font(int pixel_size, bool bold)
{
    QFont font(ui_font_family());
    // A size in pixels does not vary with the screen's DPI setting as points would, so text keeps
    // fitting heights given in pixels.
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

}  // namespace tessivar
