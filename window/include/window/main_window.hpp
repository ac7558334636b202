#pragma once
// The main window: path entries, job button, switch, job panel and progress text
// box, with their handlers. Built without running the event loop, so a caller can drive it.

#include <window/gui_export.hpp>
#include <window/parameters.hpp>
#include <window/window_services.hpp>

#include <channel/channel.hpp>
#include <toolkit/widgets/frame.hpp>
#include <toolkit/widgets/set_button.hpp>
#include <toolkit/widgets/set_table.hpp>
#include <toolkit/widgets/text_box.hpp>
#include <toolkit/widgets/toggle_switch.hpp>

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gui {

class JobFollower;
class Settings_Editor;

class GUI_EXPORT MainWindow : public QWidget {
public:
    // Prepares the install root, then builds the window on the channel; the progress
    // poll waits for start_progress_poll. Diagnostic lines tell of missing resources.
    MainWindow(channel::Queues& queues, channel::Events& events,
               WindowServices services = {});
    ~MainWindow() override;

    // Schedules the first progress poll 500 ms from now.
    void start_progress_poll();

    // Job launch: sets the job-running event, queues the start-data record, restarts the log.
    void button_event_001();
    // Copies the switch's state into the settings store.
    void switch_event_001();
    // One progress tick: steps the caption, follows every item on "job_progress",
    // shows at most one message, schedules the next tick.
    void aa();
    // Asks the job in hand to stop after the patent it is working on.
    void stop_job();
    // Opens the last report written, or its folder, with the platform's opener; a failure
    // is told in the text box.
    void open_report();
    void open_report_folder();
    // Empties both path entries.
    void button_event_003();
    // Opens the install root in the file manager, without waiting for it; a failure is told in the text box.
    void button_event_005();
    // Picks the template into the entry "範本檔案路徑", Word files offered first. Each picker
    // starts in the folder of its entry's path, else of the last pick, else the install root.
    void button_event_006();
    // Picks the list spreadsheet into the entry "專利檔案路徑", Excel workbooks offered first.
    void button_event_007();
    // Opens a new settings editor window on the settings store, centred over this window.
    Settings_Editor* open_settings_editor();

    // The settings store.
    Parameters& PP() { return PP_; }
    // The path-entry table.
    tessivar::Set_Table& set_table() { return *set_table_; }
    // The window's buttons, keyed by name.
    tessivar::Set_Button& set_button() { return set_button_; }
    // The progress text box.
    tessivar::Text_Box& textbox() { return *textbox_; }
    // The switch "輸出專利說明書".
    tessivar::Toggle_Switch& output_switch() { return *switch_; }
    // The switch's string variable: "on" or "off".
    const std::string& switch_var_001() const { return switch_var_001_; }
    // The job panel: the bar of patents ended, the words under it, the last report's file name.
    QProgressBar& progress_bar() { return *progress_bar_; }
    QLabel& job_words() { return *job_words_; }
    QLabel& report_name() { return *report_name_; }
    // Jobs queued by this window whose completion marker it has not shown yet.
    std::size_t jobs_in_flight() const { return jobs_in_flight_; }
    // Whether the next progress tick is scheduled.
    bool progress_poll_scheduled() const { return poll_timer_.isActive(); }

protected:
    // While a job runs, asks whether to stop it, let it finish, or keep the window;
    // the window closes only once its jobs have ended.
    void closeEvent(QCloseEvent* event) override;

private:
    void set_window_icon();
    void build_frames();
    void build_header();
    void add_buttons();
    void build_job_panel();
    // `handler` for a button: what escapes it is logged under `name`.
    std::function<void()> guarded(void (MainWindow::*handler)(), const char* name);
    void make_switch();
    void pick_into(const char* entry_name, const char* filter);
    void follow_job_progress();
    void end_job();
    void show_job_state();
    void open_with_desktop(const std::string& target);
    void request_stop();

    channel::Queues& Queue_All_variable_;
    channel::Events& Event_All_variable_;
    WindowServices services_;
    Parameters PP_;
    tessivar::Set_Button set_button_;
    std::optional<tessivar::Set_Table> set_table_;
    std::string switch_var_001_;
    QTimer poll_timer_;

    // The job panel's state: the job followed, items of a later job waiting for it to
    // end, the last ended job's outcome, and what closing the window waits for.
    std::unique_ptr<JobFollower> follower_;
    std::deque<channel::JobProgress> held_progress_;
    std::optional<channel::JobOutcome> last_outcome_;
    std::optional<std::filesystem::path> last_report_;
    std::size_t jobs_in_flight_ = 0;
    bool stopping_ = false;
    bool close_when_done_ = false;
    bool stop_before_close_ = false;
    std::filesystem::path last_pick_folder_;

    tessivar::Frame* FF_ = nullptr;
    tessivar::Frame* AA_ = nullptr;
    tessivar::Frame* BB_ = nullptr;
    tessivar::Frame* DD_ = nullptr;
    tessivar::Frame* header_ = nullptr;
    tessivar::Frame* path_area_ = nullptr;
    tessivar::Frame* job_card_ = nullptr;
    tessivar::Text_Box* textbox_ = nullptr;
    tessivar::Toggle_Switch* switch_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    QLabel* job_words_ = nullptr;
    QLabel* report_name_ = nullptr;
};

}  // namespace gui
