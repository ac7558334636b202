#pragma once
// The main window: path entries, job button, switches and progress text box, with
// their handlers. Built without running the event loop, so a caller can drive it.

#include <gui/gui_export.hpp>
#include <gui/parameters.hpp>
#include <gui/window_services.hpp>

#include <channel/channel.hpp>
#include <tessivar/frame.hpp>
#include <tessivar/text_box.hpp>
#include <tessivar/toggle_switch.hpp>
#include <tessivar/widget_model.hpp>

#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

namespace gui {

class Settings_Editor;

class GUI_EXPORT MainWindow : public QWidget {
public:
    // Prepares the install root, then builds the window on the channel; the progress
    // poll waits for start_progress_poll. Diagnostic lines tell of missing resources.
    MainWindow(channel::Queue_All_variable& Queue_All_variable, channel::Event_All_variable& Event_All_variable,
               WindowServices services = {});

    // Schedules the first progress poll 500 ms from now.
    void start_progress_poll();

    // Job launch: sets the job-running event, queues the start-data record, restarts the log.
    void button_event_001();
    // Copies the switch's state into the settings store.
    void switch_event_001();
    // Copies the reuse switch's state into the settings store.
    void reuse_switch_event();
    // One progress tick: steps the caption, shows at most one message, schedules the next tick.
    void aa();
    // Empties both path entries.
    void button_event_003();
    // Opens the install root in the file manager, without waiting for it.
    void button_event_005();
    // Picks the template into the entry "範本檔案路徑".
    void button_event_006();
    // Picks the list spreadsheet into the entry "專利檔案路徑".
    void button_event_007();
    // Opens a new settings editor window on the settings store.
    Settings_Editor* open_settings_editor();

    // The settings store.
    Parameters& PP() { return PP_; }
    // The path-entry table.
    tessivar::Widget_Model::Set_Table& set_table() { return *set_table_; }
    // The window's buttons, keyed by name.
    tessivar::Widget_Model::Set_Button& set_button() { return set_button_; }
    // The progress text box.
    tessivar::Text_Box& textbox() { return *textbox_; }
    // The switch "輸出專利說明書".
    tessivar::Toggle_Switch& output_switch() { return *switch_; }
    // The switch's string variable: "on" or "off".
    const std::string& switch_var_001() const { return switch_var_001_; }
    // The switch "沿用已下載資料".
    tessivar::Toggle_Switch& reuse_switch() { return *reuse_switch_; }
    // Whether the next progress tick is scheduled.
    bool progress_poll_scheduled() const { return poll_timer_.isActive(); }

private:
    void set_window_icon();
    void build_frames();
    void build_header();
    void add_buttons();
    void make_switch();
    void make_reuse_switch();
    void pick_into(const char* entry_name);
    void drop_job_outcome();

    channel::Queue_All_variable& Queue_All_variable_;
    channel::Event_All_variable& Event_All_variable_;
    WindowServices services_;
    Parameters PP_;
    tessivar::Widget_Model::Set_Button set_button_;
    std::optional<tessivar::Widget_Model::Set_Table> set_table_;
    std::string switch_var_001_;
    QTimer poll_timer_;

    tessivar::Frame* FF_ = nullptr;
    tessivar::Frame* AA_ = nullptr;
    tessivar::Frame* BB_ = nullptr;
    tessivar::Frame* DD_ = nullptr;
    tessivar::Frame* header_ = nullptr;
    tessivar::Frame* path_area_ = nullptr;
    tessivar::Text_Box* textbox_ = nullptr;
    tessivar::Toggle_Switch* switch_ = nullptr;
    tessivar::Toggle_Switch* reuse_switch_ = nullptr;
};

}  // namespace gui
