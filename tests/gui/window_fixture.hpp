#pragma once
// A main window on a fresh channel, a temporary install root, a temporary
// resource folder (the shipped icons and a small sample list) and a settings store
// in a temporary file, with the desktop
// (file and folder dialogs, close question, process starter) replaced by recorders and the
// clock by one the test moves, so the tests drive the real widgets without a
// desktop and without waiting. The test program's one QApplication, on Qt's
// offscreen platform, runs for every test.

#include <window/main_window.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gui_test {

// The program the window asks to open a file or a folder.
#ifdef _WIN32
inline constexpr const char* file_manager = "explorer";
#else
inline constexpr const char* file_manager = "xdg-open";
#endif

// What the window asked of the desktop, and what the desktop answers.
struct FakeDesktop {
    std::deque<std::string> dialog_answers;  // one per file dialog, "" cancels; none left cancels too
    std::vector<gui::FileDialogRequest> dialog_requests;
    std::deque<std::string> folder_answers;  // one per folder dialog, "" cancels; none left cancels too
    std::vector<gui::FolderDialogRequest> folder_requests;
    std::deque<gui::CloseAnswer> close_answers;  // one per close question; none left answers "取消"
    std::vector<std::string> close_questions;
    std::vector<std::string> notices;  // what the window told in its information boxes
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    std::string start_failure;  // when not empty, starting a program fails with this text
};

class WindowTest : public testing::Test {
protected:
    WindowTest();

    // Services that use the temporary folders, the fake desktop and the test's clock.
    gui::WindowServices services();

    // A window built as a start of the GUI builds it, on a settings store of its own,
    // which no earlier window wrote.
    std::unique_ptr<gui::MainWindow> make_window();

    // A window built as the next start of the GUI builds it, on the settings store as the
    // last window left it (or as the test wrote it).
    std::unique_ptr<gui::MainWindow> reopen_window();

    // The settings store at `settings_file`.
    std::unique_ptr<QSettings> open_settings_store() const;

    // Takes the oldest start-data record; fails the test when none is queued.
    channel::Record take_record();

    // Puts on "job_progress" what the engine puts when a patent of the job `job_id` (the window's
    // first job unless told) starts or has ended.
    void put_progress(std::size_t position, std::size_t total, const std::string& number, bool finished,
                      std::int64_t job_id = 1);

    // Ends the job `job_id` as the engine does: its outcome, given that identity, on "job_result",
    // then the completion marker.
    void put_job_end(channel::JobOutcome outcome, std::int64_t job_id = 1);

    // Runs progress ticks until the progress queue is empty.
    void tick_through_messages(gui::MainWindow& window);

    // The words of the job panel on one line: the panel breaks them between their parts to fit.
    static std::string job_words(gui::MainWindow& window);

    support::TempDir temp;
    std::filesystem::path root = temp / u8"tessivar" / u8"Parvendo" / "";
    std::filesystem::path resources = temp / u8"格式範本";
    // The settings store of the services, an INI file; make_window() moves it to a fresh one.
    std::filesystem::path settings_file = temp / u8"設定" / u8"0.ini";
    int settings_stores = 0;
    std::string sample_list_text = "sample list";
    channel::Queues queues = channel::make_queues();
    channel::Events events = channel::make_events();
    FakeDesktop desktop;
    std::chrono::steady_clock::time_point now{};  // the window's clock; a test moves it on
};

}  // namespace gui_test
