// The progress poll: every waiting message in one tick, a flood within the tick's
// budget, the end of a job at its outcome, the caption cycle, and polling that
// survives errors.
#include "window_fixture.hpp"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

class ProgressPoll : public gui_test::WindowTest {
protected:
    std::string caption(gui::MainWindow& window) { return window.buttons().button("輸出檢索報告")->text().toStdString(); }
    channel::Queue& progress() { return *queues.at("get_receipt"); }
    channel::Event& job_running() { return *events.at("get_receipt"); }
};

TEST_F(ProgressPoll, ShowsEveryWaitingMessageInOneTickInQueueOrder)
{
    auto window = make_window();
    window->start_job();
    for (const char* number : {"TWI111111B", "TWI222222B 無法下載", "TWI333333B"})
        progress().put(std::string(number));

    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\nTWI222222B 無法下載\nTWI333333B\n");
    EXPECT_TRUE(progress().empty());
    EXPECT_TRUE(window->progress_poll_scheduled());
    EXPECT_FALSE(window->catch_up_scheduled());
}

TEST_F(ProgressPoll, TheOutcomeEndsTheJobAndTheMarkerWritesDone)
{
    auto window = make_window();
    window->start_job();
    progress().put(std::string("TWI111111B"));
    put_job_end({.patents = 1, .succeeded = 1, .report_path = "/r/檢索報告.docx"});

    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\n\n完成");
    EXPECT_EQ(job_words(*window), "完成：成功 1 筆，無法下載 0 筆");
    EXPECT_EQ(window->jobs_in_flight(), 0u);
    EXPECT_FALSE(job_running().is_set());
    EXPECT_NE(caption(*window), "輸出檢索報告");

    window->poll_engine();
    EXPECT_EQ(caption(*window), "輸出檢索報告");
}

TEST_F(ProgressPoll, TheJobRunningEventStaysSetUntilTheLastJobInFlightHasEnded)
{
    auto window = make_window();
    window->start_job();
    window->start_job();
    // The first ends without identity, as a job that failed before its record was read does.
    put_job_end({}, 0);
    window->poll_engine();
    EXPECT_TRUE(job_running().is_set());
    EXPECT_EQ(window->jobs_in_flight(), 1u);
    put_job_end({}, 2);
    window->poll_engine();
    EXPECT_FALSE(job_running().is_set());
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\n\n完成\n完成");
}

// A flood of messages is shown over several ticks, each within its budget, the window's other
// events served between them and the caption stepping no faster than every 500 ms.
TEST_F(ProgressPoll, AFloodIsShownInOrderOverTicksThatKeepTheirBudget)
{
    using Clock = std::chrono::steady_clock;
    constexpr int flood = 200000;
    auto window = make_window();
    window->start_job();
    std::string expected = "檢索專利如下:\n\n";
    for (int message = 0; message < flood; ++message) {
        const std::string line = "TWI" + std::to_string(1000000 + message) + "B";
        progress().put(line);
        expected += line + '\n';
    }
    put_job_end({.report_path = "/r/檢索報告.docx"});
    expected += "\n完成";

    const Clock::time_point start = Clock::now();
    window->poll_engine();
    const Clock::duration first_tick = Clock::now() - start;
    EXPECT_FALSE(progress().empty()) << "the whole flood in one tick";
    EXPECT_TRUE(window->catch_up_scheduled());
    EXPECT_EQ(window->report_name().text(), "檢索報告") << "the end line waits for no message";

    // A timer of the window's own every 5 ms: the longest wait between its beats is the longest tick.
    QTimer beat;
    Clock::time_point last_beat = Clock::now();
    Clock::duration longest_wait{};
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const Clock::time_point beaten = Clock::now();
        longest_wait = std::max(longest_wait, beaten - last_beat);
        last_beat = beaten;
    });
    beat.start(5);
    int caption_steps = 0;
    QString shown_caption = window->buttons().button("輸出檢索報告")->text();
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
    while (!progress().empty() && Clock::now() < give_up) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (const QString now_shown = window->buttons().button("輸出檢索報告")->text(); now_shown != shown_caption) {
            ++caption_steps;
            shown_caption = now_shown;
        }
    }
    const Clock::duration drained_in = Clock::now() - start;

    EXPECT_TRUE(progress().empty());
    // The budget is 20 ms; the rest is room for a loaded machine.
    EXPECT_LT(first_tick, std::chrono::milliseconds(150));
    EXPECT_LT(longest_wait, std::chrono::milliseconds(250));
    EXPECT_LE(caption_steps, drained_in / std::chrono::milliseconds(500) + 1);
    // The box keeps its last 20000 lines.
    const std::string shown = window->text_box().plain_text();
    EXPECT_TRUE(expected.ends_with(shown.substr(shown.find('\n') + 1))) << shown.substr(0, 200);
}

TEST_F(ProgressPoll, TheCaptionCyclesWhileTheJobRunsAndRestsWhenItEnds)
{
    auto window = make_window();
    EXPECT_EQ(caption(*window), "輸出檢索報告");
    job_running().set();
    for (const char* expected : {"輸出中.", "輸出中..", "輸出中...", "輸出中."}) {
        window->poll_engine();
        EXPECT_EQ(caption(*window), expected);
    }
    job_running().clear();
    window->poll_engine();
    EXPECT_EQ(caption(*window), "輸出檢索報告");
}

struct MessageCase {
    const char* name;
    channel::Item message;
    const char* shown;
};

const MessageCase message_cases[] = {
    {"an integer", std::int64_t{42}, "42\n"},
    {"a fraction", 2.5, "2.5\n"},
    {"a truth value", true, "True\n"},
};

TEST_F(ProgressPoll, ShowsAMessageThatIsNotAStringInItsTextForm)
{
    for (const MessageCase& row : message_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        progress().put(row.message);
        window->poll_engine();
        EXPECT_EQ(window->text_box().plain_text(), row.shown);
    }
}

TEST_F(ProgressPoll, KeepsPollingWhenTheChannelIsBroken)
{
    auto window = make_window();
    queues.erase("get_receipt");
    events.erase("get_receipt");
    EXPECT_NO_THROW(window->poll_engine());
    EXPECT_TRUE(window->progress_poll_scheduled());
    EXPECT_EQ(window->text_box().plain_text(), "");
}

}  // namespace
