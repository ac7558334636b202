// Closing the window during a job: the question and its three answers, driven
// by the test's stand-ins for the dialogs, and what a window that stopped its jobs
// to close tells before it goes; the test plays the engine's side.
#include "window_fixture.hpp"

#include <toolkit/platform/utf8_path.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The report's path as the notice names it, in the platform's separators.
std::string shown_path(const char* path)
{
    // make_preferred swaps "/" for the platform's separator: "/r/a.docx" stays as it is on POSIX
    // and reads "\r\a.docx" on Windows. The expected notices below are built with it, so the
    // tables hold on both.
    return tessivar::utf8_of(tessivar::path_from_utf8(path).make_preferred());
}

// One answer to the question and what must follow from it. stop_asked serves twice: it is the
// expected state of the "stop_job" event and the stopped flag of the outcome the test then puts.
struct CloseCase {
    const char* name;
    gui::CloseAnswer answer;
    bool stop_asked;
    bool closed_after_the_marker;
    // Compared as a whole list, so an empty one demands that the window says nothing.
    std::vector<std::string> notices;
};

const CloseCase close_cases[] = {
    {"取消: the window stays, also after the job", gui::CloseAnswer::cancel, false, false, {}},
    {"繼續，完成後關閉: the job goes on and the window closes after it", gui::CloseAnswer::finish_then_close, false, true,
     {}},
    {"停止並儲存已完成的部分: the job stops, the window tells what it saved and closes", gui::CloseAnswer::stop_and_save,
     true, true, {"已停止，並已儲存完成的部分：" + shown_path("/r/檢索報告.docx")}},
};

class CloseDuringJob : public gui_test::WindowTest {};

TEST_F(CloseDuringJob, AsksWhereTheJobIsAndClosesOnlyOnceTheReportIsWritten)
{
    for (const CloseCase& row : close_cases) {
        SCOPED_TRACE(row.name);
        // The window is new in each row, but the desktop and the events belong to the fixture;
        // without the reset, a row would count the questions, notices and stop request of the one
        // before.
        desktop = {};
        desktop.close_answers = {row.answer};
        events.at("stop_job")->clear();
        auto window = make_window();
        window->show();
        window->start_job();
        // Positions count from 0: the first patent has started and ended and the second, at
        // position 1, has started, so the question must say 第 2／5 筆.
        put_progress(0, 5, "TWI100001B", false);
        put_progress(0, 5, "TWI100001B", true);
        put_progress(1, 5, "TWI100002B", false);
        window->poll_engine();

        // close() returns false for all three answers, as the job still runs; a window that is to
        // go does so later, from poll_engine.
        EXPECT_FALSE(window->close());
        EXPECT_EQ(desktop.close_questions, std::vector<std::string>{"報告還在產生中（第 2／5 筆）。"});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(events.at("stop_job")->is_set(), row.stop_asked);

        // The patent in hand ends, but no job end has come yet, so the window must still stand
        // whatever the answer was.
        put_progress(1, 5, "TWI100002B", true);
        window->poll_engine();
        EXPECT_TRUE(window->isVisible()) << "the window went before the report was written";
        put_job_end({.stopped = row.stop_asked, .patents = 5, .succeeded = 2, .report_path = "/r/檢索報告.docx"});
        window->poll_engine();
        EXPECT_EQ(window->isVisible(), !row.closed_after_the_marker);
        EXPECT_EQ(desktop.notices, row.notices);
    }
}

// Outcomes that differ from a plain stop with a report: a job that ended unstopped although the
// stop was asked is told as 已完成, and one without a report_path is told by its problem.
struct NoticeCase {
    const char* name;
    channel::JobOutcome outcome;
    std::string notice;
};

const NoticeCase notice_cases[] = {
    {"the job ended before the stop came", {.patents = 2, .succeeded = 2, .report_path = "/r/檢索報告 (3).docx"},
     "已完成，並已儲存報告：" + shown_path("/r/檢索報告 (3).docx")},
    {"no report written", {.stopped = true, .problem = "另一個檢索正在使用 /r/，請稍後再試"},
     "未產生報告：另一個檢索正在使用 /r/，請稍後再試"},
};

TEST_F(CloseDuringJob, StopAndSaveTellsWhatTheJobSavedOrWhyItSavedNothing)
{
    for (const NoticeCase& row : notice_cases) {
        SCOPED_TRACE(row.name);
        desktop = {};
        desktop.close_answers = {gui::CloseAnswer::stop_and_save};
        auto window = make_window();
        window->show();
        window->start_job();
        // No progress item has come; the started job alone is enough to hold the window.
        EXPECT_FALSE(window->close());
        put_job_end(row.outcome);
        window->poll_engine();
        EXPECT_EQ(desktop.notices, std::vector<std::string>{row.notice});
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(CloseDuringJob, WithoutAJobTheWindowClosesAtOnceWithoutAsking)
{
    auto window = make_window();
    window->show();
    // A job is run to its end first, so this also checks that a finished job no longer holds the
    // window.
    window->start_job();
    put_job_end({.report_path = "/r/檢索報告.docx"});
    window->poll_engine();

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(desktop.close_questions.empty());
}

// One question and one answer cover both jobs: the stop must be asked again for the second, the
// window goes only after the second end, and both results come in one notice.
TEST_F(CloseDuringJob, StopAndSaveStopsEveryQueuedJobBeforeClosing)
{
    desktop.close_answers = {gui::CloseAnswer::stop_and_save};
    auto window = make_window();
    window->show();
    window->start_job();
    window->start_job();
    EXPECT_FALSE(window->close());
    // Nothing has been polled yet, so the question names no position.
    EXPECT_EQ(desktop.close_questions, std::vector<std::string>{"報告還在產生中。"});

    // The engine clears the request as each job ends; the window asks the next one again.
    events.at("stop_job")->clear();
    put_job_end({.stopped = true, .report_path = "/r/檢索報告.docx"});
    window->poll_engine();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(events.at("stop_job")->is_set());
    // The 2 names the second queued job, whose end lets the window close.
    put_job_end({.stopped = true, .report_path = "/r/檢索報告 (2).docx"}, 2);
    window->poll_engine();
    EXPECT_FALSE(window->isVisible());
    // The list has one element: a single notice with a line for each job, in the order they ended.
    EXPECT_EQ(desktop.notices, std::vector<std::string>{"已停止，並已儲存完成的部分：" + shown_path("/r/檢索報告.docx") +
                                                        "\n已停止，並已儲存完成的部分：" +
                                                        shown_path("/r/檢索報告 (2).docx")});
}

}  // namespace
