#pragma once
// The main window: path entries, job button, switch, job panel and progress text
// box, with their handlers. Built without running the event loop, so a caller can drive it.

#include <window/gui_export.hpp>
#include <window/parameters.hpp>
#include <window/window_services.hpp>

#include <channel/channel.hpp>
#include <toolkit/widgets/button_set.hpp>
#include <toolkit/widgets/entry_table.hpp>
#include <toolkit/widgets/frame.hpp>
#include <toolkit/widgets/text_box.hpp>
#include <toolkit/widgets/toggle_switch.hpp>

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gui {

class JobFollower;
class RememberedSettings;
class JobsInFlight;
class SettingsEditor;

class GUI_EXPORT MainWindow : public QWidget {
public:
    // Prepares the install root, then builds the window on the channel with the settings,
    // path entries, picker folders and geometry its store remembers (a line in the text box
    // tells when some could not be read back); the progress poll waits for
    // start_progress_poll. Diagnostic lines tell of missing resources.
    MainWindow(channel::Queues& queues, channel::Events& events,
               WindowServices services = {});
    ~MainWindow() override;

    // Schedules the first progress poll 500 ms from now.
    void start_progress_poll();

    // Job launch: sets the job-running event, queues the start-data record with the job's
    // identity, restarts the log; a job started while none runs clears the last job's end line.
    void start_job();
    // Copies the switch's state into the settings store.
    void toggle_pdf();
    // One progress tick: steps the caption, follows every item on "job_progress" and ends
    // each job whose outcome has come on "job_result", shows every waiting message within
    // a budget of about 20 ms, and schedules the next tick; when messages are left, a
    // catch-up in 20 ms does the same but for the caption.
    void poll_engine();
    // Asks the job in hand to stop after the patent it is working on.
    void stop_job();
    // Opens the last report written, or its folder, with the platform's opener; a failure
    // is told in the text box.
    void open_report();
    void open_report_folder();
    // Opens the last ended job's log with the platform's opener; a failure is told in the text box.
    void open_log();
    // Empties both path entries.
    void clear_paths();
    // Opens the install root in the file manager, without waiting for it; a failure is told in the text box.
    void open_install_folder();
    // Picks the template into the entry "範本檔案路徑", Word files offered first. Each picker
    // starts in the folder of its entry's path, else of its own last pick, else the install root.
    void pick_template();
    // Picks the list spreadsheet into the entry "專利檔案路徑", Excel workbooks offered first.
    void pick_list();
    // Opens a new settings editor window on the settings store, centred over this window.
    SettingsEditor* open_settings_editor();
    // Puts every setting back to its default and stores them at once: the fonts, the ratio, the
    // parallel count, "沿用已下載資料" off, the report folder, the switch on and the pickers'
    // last folders; the path entries stay. The text box tells.
    void restore_defaults();

    // The settings store.
    Parameters& settings() { return settings_; }
    // The path entries "範本檔案路徑" and "專利檔案路徑".
    tessivar::EntryTable& path_entries() { return *path_entries_; }
    // The window's buttons, keyed by name.
    tessivar::ButtonSet& buttons() { return buttons_; }
    // The progress text box.
    tessivar::TextBox& text_box() { return *text_box_; }
    // The switch "輸出專利說明書".
    tessivar::ToggleSwitch& output_switch() { return *output_switch_; }
    // The job panel: the bar of patents ended, the words under it, the last report's file name.
    QProgressBar& progress_bar() { return *progress_bar_; }
    QLabel& job_words() { return *job_words_; }
    QLabel& report_name() { return *report_name_; }
    // Jobs queued by this window whose outcome it has not taken yet.
    std::size_t jobs_in_flight() const;
    // Whether the next progress tick is scheduled.
    bool progress_poll_scheduled() const { return poll_timer_.isActive(); }
    // Whether a catch-up for messages left waiting is scheduled.
    bool catch_up_scheduled() const { return catch_up_timer_.isActive(); }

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
    // `handler` for a button or the poll: what escapes it is logged under `log_name`.
    std::function<void()> guarded(void (MainWindow::*handler)(), const char* log_name);
    void make_switch();
    void pick_into(const char* entry_name, const char* filter);
    void recall_settings();
    void remember_settings();
    // What the engine told since the last tick, but for the caption.
    void take_engine_news();
    void follow_job_progress();
    void end_job(const channel::JobOutcome& outcome);
    // Closes the window when a close waits for the window's jobs and they have all ended,
    // after telling what a stopped job saved.
    void close_when_done();
    void show_job_state();
    void open_with_desktop(const std::string& target);
    void request_stop();

    channel::Queues& queues_;
    channel::Events& events_;
    WindowServices services_;
    Parameters settings_;
    std::unique_ptr<RememberedSettings> remembered_;
    tessivar::ButtonSet buttons_;
    std::optional<tessivar::EntryTable> path_entries_;
    QTimer poll_timer_;
    QTimer catch_up_timer_;

    // The job panel's state: the jobs in flight and what the engine told of them, the oldest
    // followed, the last ended job's outcome, and what closing the window waits for and tells.
    std::unique_ptr<JobsInFlight> jobs_;
    std::unique_ptr<JobFollower> follower_;
    std::optional<channel::JobOutcome> last_outcome_;
    std::optional<std::filesystem::path> last_report_;
    std::optional<std::filesystem::path> last_log_;
    bool stopping_ = false;
    bool close_when_done_ = false;
    bool stop_before_close_ = false;
    // The folder each picker last picked from, by its entry's name.
    std::map<std::string, std::filesystem::path, std::less<>> last_pick_folders_;
    std::vector<std::string> close_notice_;

    // The window's three rows: the top strip (header, folder and settings icons, switch), the
    // path side and the job side below it, and the log row at the bottom.
    tessivar::Frame* top_strip_ = nullptr;
    tessivar::Frame* path_side_ = nullptr;
    tessivar::Frame* job_side_ = nullptr;
    tessivar::Frame* log_row_ = nullptr;
    tessivar::Frame* header_ = nullptr;
    tessivar::Frame* path_area_ = nullptr;
    tessivar::Frame* job_card_ = nullptr;
    tessivar::TextBox* text_box_ = nullptr;
    tessivar::ToggleSwitch* output_switch_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    QLabel* job_words_ = nullptr;
    QLabel* report_name_ = nullptr;
};

}  // namespace gui
