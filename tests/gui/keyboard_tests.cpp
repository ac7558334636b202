// The windows' keys: Tab through the main window in reading order, Return and Enter that
// start the job, Esc that stops it, and Esc and Enter in the settings editor.
#include "window_fixture.hpp"

#include <window/settings_editor.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QKeyEvent>
#include <QImage>
#include <QPointer>

#include <string>
#include <vector>

namespace {

// A key pressed and let go on `target`, as the platform delivers it to the focused widget.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    // sendEvent delivers the event before it returns and takes no ownership, so both events can
    // live on the stack and whatever the key triggers directly has happened when press returns.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// Each character typed on `target`.
void type(QWidget* target, const QString& text)
{
    // The text alone carries the character; the key code stays unknown, so no shortcut can match
    // it. The loop goes by UTF-16 unit, which is enough for the strings typed here.
    for (const QChar character : text)
        press(target, Qt::Key_unknown, Qt::NoModifier, QString(character));
}

// The control the test puts the focus on before its key.
enum class Focus { template_entry, list_entry, job_button, output_switch, text_box };

// One key press and its effect. A row with starts_job expects exactly one record in the start
// queue, a row without it none; stops_job is the state the stop event must have afterwards.
struct KeyCase {
    const char* name;
    Focus focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool job_running;
    bool starts_job;
    bool stops_job;
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
// Qt reports the main key as Key_Return and the keypad's as Key_Enter with this modifier, so a
// check for "no modifiers" would miss the keypad.
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

const KeyCase key_cases[] = {
    {"Return in the list entry starts the job", Focus::list_entry, Qt::Key_Return, none, false, true, false},
    {"the keypad's Enter in the template entry starts the job", Focus::template_entry, Qt::Key_Enter, keypad, false,
     true, false},
    {"Return on the job button starts the job", Focus::job_button, Qt::Key_Return, none, false, true, false},
    {"the keypad's Enter on the job button starts the job", Focus::job_button, Qt::Key_Enter, keypad, false, true,
     false},
    {"Ctrl+Return in the text box starts the job", Focus::text_box, Qt::Key_Return, ctrl, false, true, false},
    {"Ctrl and the keypad's Enter on the switch start the job", Focus::output_switch, Qt::Key_Enter, ctrl | keypad,
     false, true, false},
    {"Ctrl+Return in a path entry starts one job", Focus::list_entry, Qt::Key_Return, ctrl, false, true, false},
    {"Return in the text box starts nothing", Focus::text_box, Qt::Key_Return, none, false, false, false},
    {"Return on the switch starts nothing", Focus::output_switch, Qt::Key_Return, none, false, false, false},
    {"Esc during a job stops it", Focus::list_entry, Qt::Key_Escape, none, true, false, true},
    {"Esc in the text box during a job stops it", Focus::text_box, Qt::Key_Escape, none, true, false, true},
    {"Esc without a job does nothing", Focus::template_entry, Qt::Key_Escape, none, false, false, false},
};

class Keyboard : public gui_test::WindowTest {
protected:
    // Counts by taking the records out, so the queue is empty afterwards and a second call gives 0
    // until another job is started.
    std::size_t queued_records()
    {
        std::size_t count = 0;
        while (!queues.at(channel::start_data_queue)->empty()) {
            take_record();
            ++count;
        }
        return count;
    }
};

QWidget* focus_target(gui::MainWindow& window, Focus focus)
{
    switch (focus) {
    case Focus::template_entry: return window.path_entries().entry("範本檔案路徑");
    case Focus::list_entry: return window.path_entries().entry("專利檔案路徑");
    case Focus::job_button: return window.buttons().button("輸出檢索報告");
    case Focus::output_switch: return &window.output_switch();
    case Focus::text_box: return &window.text_box();
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new Focus value lacks its case.
    return nullptr;
}

TEST_F(Keyboard, ReturnOrEnterStartsTheJobFromAPathEntryOrTheJobButtonCtrlWithEitherAnywhereAndEscStopsIt)
{
    for (const KeyCase& row : key_cases) {
        SCOPED_TRACE(row.name);
        // The event outlives each row's window. "Esc without a job" expects it unset, yet runs
        // after rows that set it.
        events.at(channel::stop_job_event)->clear();
        auto window = make_window();
        window->show();
        if (row.job_running) {
            window->start_job();
            // Called only to drain: the record of the job started here must not be counted as one
            // the key queued.
            queued_records();
        }
        QWidget* target = focus_target(*window, row.focus);
        target->setFocus();
        // press sends straight to its target whether or not that has the focus, so this check is
        // what ties the row to a control that can really hold it.
        ASSERT_EQ(window->focusWidget(), target);
        // Typed into the list entry whatever the row's target is, since sendEvent needs no focus.
        // The record can then show that the job took the entry's current text.
        type(window->path_entries().entry("專利檔案路徑"), "清單.xlsx");

        press(target, row.key, row.modifiers);

        // Taking the expected record first lets one check serve all rows: nothing may be left. Had
        // Ctrl+Return in a path entry fired both as Return and as Ctrl+Return, two records would
        // be queued and one would remain.
        if (row.starts_job) {
            const channel::Record record = take_record();
            EXPECT_EQ(record.at("專利檔案路徑"), channel::Scalar(std::string("清單.xlsx")));
        }
        EXPECT_EQ(queued_records(), 0u) << "a key queued more than it should";
        EXPECT_EQ(events.at(channel::stop_job_event)->is_set(), row.stops_job);
        // Esc must not pass for closing the window, not even while a job runs, when closing could
        // raise a question.
        EXPECT_TRUE(desktop.close_questions.empty());
    }
}

TEST_F(Keyboard, TabGoesThroughEveryControlInReadingOrderAndThePicturesTakeNoFocus)
{
    auto window = make_window();
    window->show();
    // Two jobs queued and the first ended with a report and a log: 停止 and the end line's buttons can take the focus.
    window->start_job();
    window->start_job();
    put_job_end({.started = true, .list_read = true, .patents = 1, .succeeded = 1,
                 .report_path = tessivar::utf8_of(root / u8"檢索報告.docx"),
                 .log_path = tessivar::utf8_of(root / u8"檢索報告 紀錄.txt")});
    // The job's end reaches the window only through its ticks. Tab skips disabled controls, so
    // this has to come before the walk.
    tick_through_messages(*window);

    tessivar::ButtonSet& buttons = window->buttons();
    const std::vector<QWidget*> reading_order = {
        buttons.button("install_folder"),
        buttons.button("settings"),
        &window->output_switch(),
        window->path_entries().entry("範本檔案路徑"),
        buttons.button("pick_template"),
        window->path_entries().entry("專利檔案路徑"),
        buttons.button("pick_list"),
        buttons.button("clear_paths"),
        buttons.button("輸出檢索報告"),
        buttons.button("stop_job"),
        buttons.button("open_report"),
        buttons.button("open_folder"),
        buttons.button("open_log"),
        &window->text_box(),
    };
    // Checked before the next line moves the focus to the start of the walk.
    EXPECT_EQ(window->focusWidget(), window->path_entries().entry("範本檔案路徑")) << "the window starts elsewhere";
    buttons.button("install_folder")->setFocus();
    std::vector<QWidget*> reached = {window->focusWidget()};
    // With 14 controls, 14 presses give 15 entries in reached, counting the start; the last press
    // must wrap from the text box to the first control. Each key goes to whatever holds the focus
    // by then, so one wrong stop shows in all that follows.
    for (std::size_t step = 1; step <= reading_order.size(); ++step) {
        press(window->focusWidget(), Qt::Key_Tab);
        reached.push_back(window->focusWidget());
    }
    std::vector<QWidget*> expected = reading_order;
    expected.push_back(reading_order.front());
    EXPECT_EQ(reached, expected);

    // Qt delivers Shift+Tab as Key_Backtab. The focus is back on the first control here, so one
    // step backwards must wrap to the text box.
    press(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), &window->text_box());
    for (const char* picture : {"logo", "word_mark"})
        EXPECT_EQ(buttons.button(picture)->focusPolicy(), Qt::NoFocus) << picture;
}

// Every row must close the editor; confirms tells whether the edits made before the key are stored
// or dropped.
struct EditorKeyCase {
    const char* name;
    bool on_menu;  // else on the ratio entry
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool confirms;
};

const EditorKeyCase editor_key_cases[] = {
    {"Esc in the ratio entry closes without storing", false, Qt::Key_Escape, none, false},
    {"Esc on a menu closes without storing", true, Qt::Key_Escape, none, false},
    {"Return in the ratio entry confirms", false, Qt::Key_Return, none, true},
    {"the keypad's Enter on a menu confirms", true, Qt::Key_Enter, keypad, true},
};

TEST_F(Keyboard, EscClosesTheSettingsEditorWithoutStoringAndEnterConfirmsIt)
{
    for (const EditorKeyCase& row : editor_key_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->show();
        // A copy, not a reference, so that it still holds the old values after the editor has
        // closed.
        const channel::Record before = window->settings().parameters;
        // QPointer turns null when the editor is destroyed, which the test relies on below; a raw
        // pointer would dangle.
        QPointer<gui::SettingsEditor> editor = window->open_settings_editor();
        // Both edits come before the key in every row, so that the Esc rows have something to
        // lose.
        type(&editor->ratio_entry(), "120");
        editor->latin_menu().setCurrentText("Arial");
        // The two branches have unrelated pointer types; casting one to QWidget* gives the
        // conditional a common type.
        QWidget* target = row.on_menu ? static_cast<QWidget*>(&editor->latin_menu()) : &editor->ratio_entry();
        target->setFocus();

        press(target, row.key, row.modifiers);
        // deleteLater takes effect only when an event loop handles it, and none runs here. This
        // delivers the pending deletions, so a closed editor is really gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(editor.isNull()) << "the editor stays open";
        if (row.confirms) {
            // The entry takes a percentage and the record stores a factor: 120 becomes 1.2.
            EXPECT_EQ(window->settings().parameters.at("文字大小比例"), channel::Scalar(1.2));
            EXPECT_EQ(window->settings().parameters.at("英文文字字體"), channel::Scalar(std::string("Arial")));
        } else {
            // Compares the whole record, so a change to a field the test never touched would show
            // as well.
            EXPECT_EQ(window->settings().parameters.fields(), before.fields());
            EXPECT_EQ(window->text_box().plain_text(), "");
        }
    }
}

TEST_F(Keyboard, TheFlatIconsTheSwitchTheButtonsAndTheTextBoxShowTheFocus)
{
    auto window = make_window();
    window->show();
    // hasFocus is true only in the active window, so activation has to be requested and its events
    // processed before the loop.
    window->activateWindow();
    QCoreApplication::processEvents();
    tessivar::ButtonSet& buttons = window->buttons();
    for (QWidget* control : std::vector<QWidget*>{
             buttons.button("install_folder"), buttons.button("settings"), &window->output_switch(),
             buttons.button("pick_template"), buttons.button("clear_paths"), buttons.button("輸出檢索報告"),
             &window->text_box()}) {
        SCOPED_TRACE(control->metaObject()->className());
        // Parks the focus on a control that is not in the list, so the first picture always shows
        // the control without it.
        window->path_entries().entry("專利檔案路徑")->setFocus();
        const QImage without_focus = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus()) << "the window is not active";
        const QImage with_focus = control->grab().toImage();
        // The focus mark may not resize the control. Equal sizes also make the next check mean
        // differing pixels, as images of different sizes always compare unequal.
        EXPECT_EQ(with_focus.size(), without_focus.size());
        EXPECT_NE(with_focus, without_focus) << "the focus does not show";
    }
}

}  // namespace
