#pragma once
// A main window on a fresh channel, a temporary install root and a temporary
// resource folder (the shipped icons and a small sample list), with the desktop (file dialog, process starter) replaced by
// recorders, so the tests drive the real widgets without a desktop. The test
// program's one QApplication, on Qt's offscreen platform, runs for every test.

#include <gui/main_window.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <QApplication>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gui_test {

// What the window asked of the desktop, and what the desktop answers.
struct FakeDesktop {
    std::deque<std::string> dialog_answers;  // one per dialog, "" cancels; none left cancels too
    std::vector<std::string> dialog_titles;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
};

class WindowTest : public testing::Test {
protected:
    WindowTest();

    // Services that use the temporary folders and the fake desktop.
    gui::WindowServices services();

    // A window built as a start of the GUI builds it.
    std::unique_ptr<gui::MainWindow> make_window();

    // Takes the oldest start-data record; fails the test when none is queued.
    channel::Record take_record();

    support::TempDir temp;
    std::filesystem::path root = temp / u8"tessivar" / u8"Parvendo" / "";
    std::filesystem::path resources = temp / u8"格式範本";
    std::string sample_list_text = "sample list";
    channel::Queue_All_variable queues = channel::make_queues();
    channel::Event_All_variable events = channel::make_events();
    FakeDesktop desktop;
};

}  // namespace gui_test
