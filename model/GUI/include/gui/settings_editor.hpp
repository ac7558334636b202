#pragma once
// The settings editor: a small window above the others that sets the fonts and
// the text size ratio of the settings store.

#include <gui/gui_export.hpp>
#include <gui/parameters.hpp>

#include <channel/value.hpp>
#include <tessivar/set_button.hpp>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <string_view>

namespace gui {

// The ratio a typed text asks for: the number divided by 100, or the default
// ratio when the text is empty, not a number, or outside the usable range (25 to 1000).
GUI_EXPORT channel::Scalar ratio_from_text(std::string_view text);

class GUI_EXPORT Settings_Editor : public QWidget {
public:
    // A window "設定" on `PP`, its menus at the store's fonts; deleted when closed.
    Settings_Editor(Parameters& PP, QWidget* parent);

    // Writes the ratio, then the East-Asian font, then the Latin font, then the parallel count into the store.
    void confirm();

    // The Latin font menu.
    QComboBox& latin_menu() { return *latin_menu_; }
    // The East-Asian font menu.
    QComboBox& cjk_menu() { return *cjk_menu_; }
    // The ratio entry, its placeholder the current ratio × 100.
    QLineEdit& ratio_entry() { return *ratio_entry_; }
    // The menu of how many patents are fetched at once, 1 to 4.
    QComboBox& parallel_menu() { return *parallel_menu_; }

private:
    Parameters& PP_;
    tessivar::Set_Button set_button_;
    QComboBox* latin_menu_;
    QComboBox* cjk_menu_;
    QLineEdit* ratio_entry_;
    QComboBox* parallel_menu_;
};

}  // namespace gui
