// The window keeps pace with the real engine: a job of 200 patents that the engine
// ends in about two seconds shows its end line within a second of the engine's end,
// the window's own poll running on its event loop as it does in use.

#include "engine_stage.hpp"
#include "window_fixture.hpp"

#include <engine/job/receipt.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QCoreApplication>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <iostream>
#include <sstream>
#include <variant>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t patents = 200;
// Each page this late: with the PDFs, the engine takes about two seconds for the job.
constexpr std::chrono::milliseconds page_delay{8};

class WindowPace : public gui_test::WindowTest {
protected:
    // The engine's loop, the first job run by the engine's own job function so the test
    // knows when it returned, its outcome and completion marker put.
    gui_test::EngineStage::Engine noting_the_first_job_end()
    {
        return [this](channel::Queues& engine_queues, channel::Events& engine_events,
                      const morlain::JobEnvironment& environment) {
            const channel::Item first = engine_queues.at(channel::start_data_queue)->take();
            const auto* record = std::get_if<channel::Record>(&first);
            if (record == nullptr)
                return;
            morlain::run_job(*record, morlain::job_channel_of(engine_queues, engine_events), environment);
            job_returned.store(Clock::now());
            gui_test::EngineStage::engine_loop(engine_queues, engine_events, environment);
        };
    }

    std::atomic<Clock::time_point> job_returned{Clock::time_point{}};
    std::filesystem::path list = temp / "list.xlsx";
    gui_test::EngineStage stage{queues, events, root, list, patents, page_delay, noting_the_first_job_end()};
};

TEST_F(WindowPace, TheEndLineShowsTheCountsAndTheReportWithinASecondOfTheEnginesEnd)
{
    auto window = make_window();
    window->show();
    window->path_entries().set_text("專利檔案路徑", tessivar::utf8_of(list));
    window->start_progress_poll();
    const Clock::time_point pressed = Clock::now();
    window->buttons().button("輸出檢索報告")->click();

    const auto shows_the_end = [&] {
        return job_words(*window) == "完成：成功 200 筆，無法下載 0 筆" && window->report_name().text() == "檢索報告" &&
               window->report_name().isVisible();
    };
    Clock::time_point shown{};
    const Clock::time_point give_up = Clock::now() + 60s;
    while (shown == Clock::time_point{} && Clock::now() < give_up) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (shows_the_end())
            shown = Clock::now();
    }
    const Clock::time_point engine_end = job_returned.load();
    ASSERT_NE(shown, Clock::time_point{}) << "the end line never showed; it says " << job_words(*window);
    ASSERT_NE(engine_end, Clock::time_point{});

    std::ostringstream pace;
    pace << "the engine took " << (engine_end - pressed) / 1ms << " ms; the end line came " << (shown - engine_end) / 1ms
         << " ms after";
    std::cout << pace.str() << std::endl;
    EXPECT_LT(shown - engine_end, 1s) << pace.str();
    EXPECT_EQ(window->progress_bar().value(), static_cast<int>(patents));
    EXPECT_TRUE(window->text_box().plain_text().ends_with("\n共 200 筆：成功 200 筆，無法下載 0 筆\n\n完成"));
}

}  // namespace
