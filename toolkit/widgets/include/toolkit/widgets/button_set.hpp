#pragma once
// The button set: buttons keyed by name, each made from one options struct
// and placed on its parent's grid.

#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/grid.hpp>

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QSize>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tessivar {

// Everything one button is made with; give the fields by name, leave out the rest.
struct ButtonOptions {
    std::string name{};                  // the key of the button in its set
    std::string text{};                  // the caption
    std::filesystem::path icon_file{};   // empty for none
    QSize icon_size{};                   // in pixels; empty for the file's own
    std::function<void()> on_clicked{};  // called without arguments on every click
    int minimum_width = 0;               // in pixels; 0 fits the content
    QColor fill = colors::accent;        // Qt::transparent for none
    int corner_radius = 6;
    GridPlace place{};                   // where the button goes on its parent's grid
    bool enabled = true;                 // a disabled button only shows its icon and text
    std::string tool_tip{};              // shown when the pointer rests on the button; "" for none
};

class ButtonSet {
public:
    // Makes a button in `parent` and places it on the grid. An enabled button takes the
    // focus from Tab, never from a click, shows it with a ring, and is pressed by Space,
    // Return and Enter while it has it; a disabled one never takes it. A missing or unreadable
    // icon file gives a button without an icon and a diagnostic line on standard
    // output. An error escaping `on_clicked` is logged on standard error as
    // "error in the command of button "name": text". Throws std::invalid_argument
    // when the name is taken or the fill is not a valid colour.
    QPushButton* add(QWidget* parent, ButtonOptions options);

    // The button keyed by `name`; throws std::out_of_range for an unknown button.
    QPushButton* button(std::string_view name) const;

private:
    std::map<std::string, QPointer<QPushButton>, std::less<>> buttons_;
};

}  // namespace tessivar
