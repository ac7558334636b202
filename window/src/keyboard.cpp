#include "keyboard.hpp"

#include "texts.hpp"

#include <window/main_window.hpp>
#include <window/settings_editor.hpp>

#include <toolkit/widgets/handler_error.hpp>

#include <QKeyEvent>

#include <cstddef>
#include <functional>
#include <utility>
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

// Hands each key press that reaches its parent to `pressed`, which tells whether it used the key.
class KeyPresses : public QObject {
public:
    using Handler = std::function<bool(const QKeyEvent&)>;

    KeyPresses(QObject& parent, Handler pressed) : QObject(&parent), pressed_(std::move(pressed)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && pressed_(*static_cast<const QKeyEvent*>(event));
    }

private:
    Handler pressed_;
};

void watch_key_presses(QObject& target, KeyPresses::Handler pressed)
{
    target.installEventFilter(new KeyPresses(target, std::move(pressed)));
}

bool in_path_entry(MainWindow& window)
{
    const QWidget* focus = window.focusWidget();
    return focus != nullptr && (focus == window.path_entries().entry(channel::key_template_path) ||
                                focus == window.path_entries().entry(channel::key_list_path));
}

// The main window's keys. A child that does not use a key lets it go up to the window, so
// the window sees every key its controls leave: a path entry leaves Return and Enter.
bool main_window_key(MainWindow& window, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = held_modifiers(key);
    const bool starts = is_enter(key) && (modifiers == Qt::ControlModifier ||
                                          (modifiers == Qt::NoModifier && in_path_entry(window)));
    const bool stops = key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    if (!starts && !stops)
        return false;
    // A held key queues one job, not one per repeat.
    if (key.isAutoRepeat())
        return true;
    if (starts)
        tessivar::call_logging_errors([&window] { window.start_job(); }, "start_job");
    else
        tessivar::call_logging_errors([&window] { window.stop_job(); }, "stop_job");
    return true;
}

// The settings editor's keys, which its menus, entry and switch leave to it.
bool settings_editor_key(SettingsEditor& editor, const QKeyEvent& key)
{
    if (held_modifiers(key) != Qt::NoModifier)
        return false;
    if (key.key() == Qt::Key_Escape) {
        editor.close();
        return true;
    }
    if (is_enter(key)) {
        if (!key.isAutoRepeat())
            tessivar::call_logging_errors([&editor] { editor.confirm(); }, "confirm");
        return true;
    }
    return false;
}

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
    watch_key_presses(window, [&window](const QKeyEvent& key) { return main_window_key(window, key); });
}

void set_up_keyboard(SettingsEditor& editor)
{
    watch_key_presses(editor, [&editor](const QKeyEvent& key) { return settings_editor_key(editor, key); });
}

}  // namespace gui
