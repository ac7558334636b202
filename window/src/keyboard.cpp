#include "keyboard.hpp"

#include "texts.hpp"

#include <window/main_window.hpp>
#include <window/settings_editor.hpp>

#include <toolkit/widgets/handler_error.hpp>

#include <QKeyEvent>

#include <cstddef>
#include <vector>

namespace gui {
namespace {

bool is_enter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The modifiers held with `key`, the keypad's own left out.
Qt::KeyboardModifiers held_modifiers(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

// The main window's keys. A child that does not use a key lets it go up to the window, so
// the window sees every key its controls leave: a path entry leaves Return and Enter.
class MainWindowKeys : public QObject {
public:
    explicit MainWindowKeys(MainWindow& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = held_modifiers(key);
        const bool starts = is_enter(key) && (modifiers == Qt::ControlModifier ||
                                              (modifiers == Qt::NoModifier && in_path_entry()));
        const bool stops = key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
        if (!starts && !stops)
            return false;
        // A held key queues one job, not one per repeat.
        if (key.isAutoRepeat())
            return true;
        if (starts)
            tessivar::call_logging_errors([this] { window_.start_job(); }, "start_job");
        else
            tessivar::call_logging_errors([this] { window_.stop_job(); }, "stop_job");
        return true;
    }

private:
    bool in_path_entry() const
    {
        const QWidget* focus = window_.focusWidget();
        return focus != nullptr && (focus == window_.path_entries().entry(channel::key_template_path) ||
                                    focus == window_.path_entries().entry(channel::key_list_path));
    }

    MainWindow& window_;
};

// The settings editor's keys, which its menus, entry and switch leave to it.
class SettingsEditorKeys : public QObject {
public:
    explicit SettingsEditorKeys(SettingsEditor& editor) : QObject(&editor), editor_(editor) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (held_modifiers(key) != Qt::NoModifier)
            return false;
        if (key.key() == Qt::Key_Escape) {
            editor_.close();
            return true;
        }
        if (is_enter(key)) {
            if (!key.isAutoRepeat())
                tessivar::call_logging_errors([this] { editor_.confirm(); }, "confirm");
            return true;
        }
        return false;
    }

private:
    SettingsEditor& editor_;
};

}  // namespace

void set_up_keyboard(MainWindow& window)
{
    tessivar::ButtonSet& buttons = window.buttons();
    tessivar::EntryTable& entries = window.path_entries();
    const std::vector<QWidget*> reading_order = {
        buttons.button(texts::install_folder_button), buttons.button(texts::settings_button),
        &window.output_switch(),                       entries.entry(channel::key_template_path),
        buttons.button(texts::template_button),        entries.entry(channel::key_list_path),
        buttons.button(texts::list_button),            buttons.button(texts::clear_button),
        buttons.button(texts::job_button),             buttons.button(texts::stop_button),
        buttons.button(texts::open_report_button),     buttons.button(texts::open_folder_button),
        buttons.button(texts::open_log_button),        &window.text_box(),
    };
    for (std::size_t i = 1; i < reading_order.size(); ++i)
        QWidget::setTabOrder(reading_order[i - 1], reading_order[i]);
    entries.entry(channel::key_template_path)->setFocus();
    window.installEventFilter(new MainWindowKeys(window));
}

void set_up_keyboard(SettingsEditor& editor)
{
    editor.installEventFilter(new SettingsEditorKeys(editor));
}

}  // namespace gui
