// Whole jobs from the shown window with the real engine on its worker thread and
// five patents from the fixture GPSS server: the bar through a job, the stop
// button, and closing the window during a job with each answer. The engine is
// held inside a patent's page request where a test acts, so what the window
// shows there does not depend on how fast the engine runs.

#include "engine_stage.hpp"
#include "window_fixture.hpp"

#include <support/report_tables.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QPushButton>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class RealJobWindow : public gui_test::WindowTest {
protected:
    // A shown window whose list entry names the stage's list, after a press of its job button.
    std::unique_ptr<gui::MainWindow> press_job()
    {
        auto window = make_window();
        window->show();
        window->path_entries().set_text("專利檔案路徑", tessivar::utf8_of(list));
        window->buttons().button("輸出檢索報告")->click();
        return window;
    }

    // Runs progress ticks until `done` holds after one; false, and a failed test, when it never does.
    bool tick_until(gui::MainWindow& window, const std::function<bool()>& done)
    {
        const auto give_up = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < give_up) {
            window.poll_engine();
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the job got no further; the text box holds:\n" << window.text_box().plain_text();
        return false;
    }

    // Ticks until the engine is inside the patent at `position`, then once more, so the
    // window has taken that patent's start.
    void tick_until_in_hand(gui::MainWindow& window, std::size_t position)
    {
        if (tick_until(window, [&] { return stage.in_hand(position); }))
            window.poll_engine();
    }

    static bool shows_done(gui::MainWindow& window) { return window.text_box().plain_text().ends_with("\n完成"); }

    // The stage's numbers from `first` up to, not including, `last`.
    std::vector<std::string> numbers(std::size_t first, std::size_t last) const
    {
        return {stage.numbers().begin() + static_cast<long>(first), stage.numbers().begin() + static_cast<long>(last)};
    }

    std::filesystem::path list = temp / "list.xlsx";
    std::filesystem::path report = root / u8"檢索報告.docx";
    std::filesystem::path failure_list = root / u8"檢索報告 無法下載清單.xlsx";
    gui_test::EngineStage stage{queues, events, root, list, 5};
};

// What the bar says while the engine is inside each patent, with a minute per patent on the
// window's clock: the time left from the second patent ended on.
const char* const words_in_hand[] = {
    "第 1／5 筆 · 現在：TWI100001B",
    "第 2／5 筆 · 現在：TWI100002B",
    "第 3／5 筆 · 現在：TWI100003B · 剩餘約 3 分",
    "第 4／5 筆 · 現在：TWI100004B · 剩餘約 2 分",
    "第 5／5 筆 · 現在：TWI100005B · 剩餘約 1 分",
};

TEST_F(RealJobWindow, TheBarNamesEachPatentInHandAndEndsWithTheCounts)
{
    for (std::size_t position = 0; position < 5; ++position)
        stage.hold(position);
    auto window = press_job();
    for (std::size_t position = 0; position < 5; ++position) {
        SCOPED_TRACE(words_in_hand[position]);
        now = std::chrono::steady_clock::time_point(std::chrono::minutes(position));
        tick_until_in_hand(*window, position);
        EXPECT_EQ(job_words(*window), words_in_hand[position]);
        EXPECT_EQ(window->progress_bar().maximum(), 5);
        EXPECT_EQ(window->progress_bar().value(), static_cast<int>(position));
        stage.let_go(position);
    }
    now = std::chrono::steady_clock::time_point(5min);
    tick_until(*window, [&] { return shows_done(*window); });

    EXPECT_EQ(job_words(*window), "完成：成功 5 筆，無法下載 0 筆");
    EXPECT_EQ(window->progress_bar().value(), 5);
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI100001B\nTWI100002B\nTWI100003B\nTWI100004B\nTWI100005B\n"
                                        "共 5 筆：成功 5 筆，無法下載 0 筆\n\n完成");
    EXPECT_EQ(window->report_name().text(), "檢索報告");
    EXPECT_TRUE(window->report_name().isVisible());
    EXPECT_EQ(support::report_table_numbers(report), stage.numbers());
}

TEST_F(RealJobWindow, StopWhileTheSecondOfFiveIsInHandKeepsTwoAndListsThreeAsStopped)
{
    stage.hold(1);
    auto window = press_job();
    tick_until_in_hand(*window, 1);
    EXPECT_EQ(job_words(*window), "第 2／5 筆 · 現在：TWI100002B");
    QPushButton* stop = window->buttons().button("stop_job");
    ASSERT_TRUE(stop->isEnabled());
    stop->click();
    EXPECT_EQ(job_words(*window), "第 2／5 筆 · 現在：TWI100002B · 停止中…");
    stage.let_go(1);
    tick_until(*window, [&] { return shows_done(*window); });

    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI100001B\nTWI100002B\n"
                                        "共 5 筆：成功 2 筆，無法下載 0 筆；已停止，其餘 3 筆未下載\n\n完成");
    EXPECT_EQ(job_words(*window), "已停止：成功 2 筆，無法下載 0 筆，已停止 3 筆");
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(support::report_table_numbers(report), numbers(0, 2));
    EXPECT_EQ(gui_test::failure_list_rows(failure_list), (std::vector<std::vector<std::string>>{
                                                             {"TWI100003B", "R3", "已停止"},
                                                             {"TWI100004B", "R4", "已停止"},
                                                             {"TWI100005B", "R5", "已停止"},
                                                         }));
}

struct CloseCase {
    const char* name;
    gui::CloseAnswer answer;
    std::size_t patents_in_report;
    bool closes_by_itself;
};

const CloseCase close_cases[] = {
    {"StopAndSave", gui::CloseAnswer::stop_and_save, 2, true},
    {"FinishThenClose", gui::CloseAnswer::finish_then_close, 5, true},
    {"Cancel", gui::CloseAnswer::cancel, 5, false},
};

void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }

class CloseDuringARealJob : public RealJobWindow, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringARealJob, TheWindowStaysUntilTheReportIsWrittenAndTheReportHoldsThePatentsDone)
{
    const CloseCase& row = GetParam();
    desktop.close_answers = {row.answer};
    stage.hold(1);
    auto window = press_job();
    tick_until_in_hand(*window, 1);

    EXPECT_FALSE(window->close());
    EXPECT_EQ(desktop.close_questions, std::vector<std::string>{"報告還在產生中（第 2／5 筆）。"});
    stage.let_go(1);
    bool went_early = false;
    tick_until(*window, [&] {
        went_early = went_early || (!window->isVisible() && !(std::filesystem::exists(report) && shows_done(*window)));
        return shows_done(*window);
    });

    EXPECT_FALSE(went_early) << "the window went before the report was written";
    EXPECT_EQ(window->isVisible(), !row.closes_by_itself);
    EXPECT_EQ(support::report_table_numbers(report), numbers(0, row.patents_in_report));
    EXPECT_EQ(std::filesystem::exists(failure_list), row.patents_in_report < 5);
    if (row.closes_by_itself) {
        // As the window's entry does once its window has closed: the engine has no job left and ends.
        stage.shut_down();
        EXPECT_TRUE(queues.at("起始數據")->empty());
    } else {
        EXPECT_TRUE(window->close()) << "without a job the window closes at once";
        EXPECT_EQ(desktop.close_questions.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringARealJob, testing::ValuesIn(close_cases),
                         [](const testing::TestParamInfo<CloseCase>& case_info) { return case_info.param.name; });

}  // namespace
