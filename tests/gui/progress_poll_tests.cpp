// The progress poll: one message per tick, the completion marker, the caption
// cycle, and polling that survives errors.
#include "window_fixture.hpp"

#include <string>

namespace {

class ProgressPoll : public gui_test::WindowTest {
protected:
    std::string caption(gui::MainWindow& window) { return window.buttons().button("輸出檢索報告")->text().toStdString(); }
    channel::Queue& progress() { return *queues.at("get_receipt"); }
    channel::Event& job_running() { return *events.at("get_receipt"); }
};

TEST_F(ProgressPoll, ShowsQueuedMessagesOnePerTickInQueueOrder)
{
    auto window = make_window();
    window->start_job();
    for (const char* number : {"TWI111111B", "TWI222222B 無法下載", "TWI333333B"})
        progress().put(std::string(number));

    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\n");
    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\nTWI222222B 無法下載\n");
    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\nTWI222222B 無法下載\nTWI333333B\n");
    EXPECT_TRUE(progress().empty());
    EXPECT_TRUE(window->progress_poll_scheduled());
}

TEST_F(ProgressPoll, TheCompletionMarkerWritesDoneClearsTheJobAndBringsBackTheIdleCaption)
{
    auto window = make_window();
    window->start_job();
    progress().put(std::string("TWI111111B"));
    progress().put(std::string("$$$檢索報告完成$$$"));

    window->poll_engine();
    window->poll_engine();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\n\n完成");
    EXPECT_FALSE(job_running().is_set());
    EXPECT_NE(caption(*window), "輸出檢索報告");

    window->poll_engine();
    EXPECT_EQ(caption(*window), "輸出檢索報告");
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
