#pragma once
// The button set: buttons keyed by name, each made from one options struct
// and placed on its parent's grid.

#include <toolkit/widgets/grid.hpp>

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
    std::string button_name{};             // the key of the button in its set
    std::string text{};                    // the caption
    std::filesystem::path image_path{};    // an icon file; empty for none
    QSize size{};                          // the icon's size in pixels; empty for the file's own
    std::function<void()> button_event{};  // called without arguments on every press
    int width = 0;                         // the least width in pixels; 0 fits the content
    std::string fg_color{};                // "" the accent, "transparent" or a Qt colour name
    int corner_radius = 6;
    GridPlace place{};                     // where the button goes on its parent's grid
    bool enabled = true;                   // a disabled button only shows its icon and text
    std::string tooltip{};                 // shown when the pointer rests on the button; "" for none
};

class Set_Button {
public:
    Set_Button() = default;

    // Makes a button in `parent` and places it on the grid; a missing or unreadable
    // icon file gives a button without an icon and a diagnostic line on standard
    // output. Throws std::invalid_argument when the name is taken or an option is bad.
    QPushButton* add_button(QWidget* parent, ButtonOptions options);

    // The button's option "text", "image_path", "fg_color", "width", "corner_radius"
    // or "state" ("normal" or "disabled") as text; throws std::invalid_argument for
    // another option and std::out_of_range for an unknown button.
    std::string cget(std::string_view button_name, std::string_view option) const;

    // Replaces the button's caption; throws std::out_of_range for an unknown button.
    void configure(std::string_view button_name, std::string_view text);

    // The button's widget; throws std::out_of_range for an unknown button.
    QPushButton* button(std::string_view button_name) const;

private:
    struct Made {
        QPointer<QPushButton> widget;
        ButtonOptions options;
    };
    const Made& made(std::string_view button_name) const;

    std::map<std::string, Made, std::less<>> buttons_;
};

}  // namespace tessivar
