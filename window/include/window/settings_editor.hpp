#pragma once
// The settings editor: a small window above the others that sets the fonts, the
// text size ratio, how many patents are fetched at once, whether data folders
// are reused and the folder reports go to, in the settings store.

#include <window/gui_export.hpp>
#include <window/parameters.hpp>
#include <window/window_services.hpp>

#include <toolkit/widgets/button_set.hpp>
#include <toolkit/widgets/toggle_switch.hpp>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

// The ratio a typed percentage asks for, the number divided by 100; none when the
// text is not a number from 25 to 1000.
GUI_EXPORT std::optional<double> ratio_from_text(std::string_view text);

class GUI_EXPORT SettingsEditor : public QWidget {
public:
    // What the editor needs from the window it belongs to.
    struct Links {
        // Where reports go while no folder is chosen.
        std::filesystem::path install_root{};
        // The dialog that picks the report folder; "" when cancelled.
        std::function<std::string(QWidget* parent, const FolderDialogRequest& request)> pick_folder{};
        // Told, on "確認", the line that says what was set.
        std::function<void(const std::string& line)> confirmed{};
        // Puts every setting back to its default, in the store and outside the editor.
        std::function<void()> restore_defaults{};
    };

    // A window "設定" on `settings`, its controls at the store's values; deleted when closed.
    SettingsEditor(Parameters& settings, QWidget* parent, Links links);

    // Writes the ratio (kept when the entry is empty), the East-Asian font, the Latin
    // font, the parallel count, the reuse switch and the report folder into the store,
    // tells what was set and closes; a ratio it refuses leaves the store as it was, shows
    // why and keeps the editor open. Whether the store was written.
    bool confirm();

    // "還原預設值": has every setting put back to its default at once, and shows the defaults
    // in place of whatever the controls held; the editor stays open.
    void restore_defaults();

    // The report folder's row: "選擇…" asks for a folder, starting in the one shown while it
    // exists, else in the install root; "預設" goes back to the install root. Either only
    // shows the folder; "確認" writes it.
    void pick_report_folder();
    void use_default_report_folder();

    // The Latin font menu.
    QComboBox& latin_menu() { return *latin_menu_; }
    // The East-Asian font menu.
    QComboBox& cjk_menu() { return *cjk_menu_; }
    // The ratio entry, its placeholder the current ratio × 100, with "%" inside its right end.
    QLineEdit& ratio_entry() { return *ratio_entry_; }
    QLabel& ratio_unit() { return *ratio_unit_; }
    // Why the typed ratio was refused; empty until one is.
    QLabel& message() { return *message_; }
    // The menu of how many patents are fetched at once, 1 to 4.
    QComboBox& parallel_menu() { return *parallel_menu_; }
    // The switch "沿用已下載資料".
    tessivar::ToggleSwitch& reuse_switch() { return *reuse_switch_; }
    // The folder reports go to, "安裝資料夾（預設）" for the install root; the whole path in its tool tip.
    QLabel& report_folder_text() { return *report_folder_text_; }
    // The editor's buttons: "確認", "restore_defaults", "pick_report_folder", "default_report_folder".
    tessivar::ButtonSet& buttons() { return buttons_; }

private:
    // Sets every control to the store's value.
    void show_settings();
    void show_report_folder(std::string folder);

    Parameters& settings_;
    Links links_;
    tessivar::ButtonSet buttons_;
    QComboBox* latin_menu_;
    QComboBox* cjk_menu_;
    QLineEdit* ratio_entry_;
    QLabel* ratio_unit_;
    QLabel* message_;
    QComboBox* parallel_menu_;
    tessivar::ToggleSwitch* reuse_switch_;
    QLabel* report_folder_text_;
    std::string report_folder_;  // shown, written on "確認"; "" for the install root
};

}  // namespace gui
