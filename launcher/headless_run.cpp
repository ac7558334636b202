#include "headless_run.hpp"

#include "exit_status.hpp"

#include <channel/channel.hpp>
#include <engine/job/progress_messages.hpp>
#include <toolkit/platform/interrupt_watch.hpp>

#include <atomic>
#include <iostream>
#include <optional>
#include <variant>

namespace launcher {
namespace {

constexpr const char* stop_requested_line = "已要求停止：目前這筆完成後寫入報告（再按一次 Ctrl-C 立即結束）";

// The lines say where the job is, so its steps on "job_progress" are let go as they come,
// never piling up over a long list.
void discard_waiting(channel::Queue& queue)
{
    while (!queue.empty())
        queue.take();
}

// Prints every progress message until the completion marker. After a Ctrl-C every message asks
// the job to stop again: the engine forgets a stop asked for before it took the job.
void print_progress(channel::Queue& progress, channel::Queue& steps, channel::Event& stop_job,
                    const std::atomic<bool>& interrupted)
{
    for (;;) {
        const channel::Item message = progress.take();
        discard_waiting(steps);
        if (interrupted)
            stop_job.set();
        if (const auto* text = std::get_if<std::string>(&message); text && *text == channel::completion_marker) {
            std::cerr << morlain::progress::completion_line << std::endl;
            return;
        }
        std::cerr << channel::text_form(message) << std::endl;
    }
}

// The outcome the engine put before the marker; none when it put none.
std::optional<channel::JobOutcome> outcome_of_job(channel::Queue& results)
{
    if (results.empty())
        return std::nullopt;
    channel::Item item = results.take();
    if (auto* outcome = std::get_if<channel::JobOutcome>(&item))
        return std::move(*outcome);
    return std::nullopt;
}

int run_on(EngineThread& engine, const channel::StartData& start)
{
    channel::Event& stop_job = *engine.events.at(channel::stop_job_event);
    std::atomic<bool> interrupted{false};
    // The first Ctrl-C stops the job after the patent in hand, and the report holds the patents done.
    const tessivar::InterruptWatch interrupts([&] {
        interrupted = true;
        stop_job.set();
        std::cerr << stop_requested_line << std::endl;
    });
    engine.events.at(channel::job_running_event)->set();
    engine.queues.at(channel::start_data_queue)->put(channel::to_record(start));
    print_progress(*engine.queues.at(channel::progress_queue), *engine.queues.at(channel::job_progress_queue), stop_job,
                   interrupted);

    const std::optional<channel::JobOutcome> outcome = outcome_of_job(*engine.queues.at(channel::job_result_queue));
    if (outcome && outcome->report_path)
        std::cout << morlain::progress::report_written_prefix << *outcome->report_path << std::endl;
    return exit_status(outcome);
}

}  // namespace

int run_headless(const channel::StartData& start)
{
    EngineThread engine;
    return run_on(engine, start);
}

int run_headless(const channel::StartData& start, EngineThread::Engine engine)
{
    EngineThread thread(std::move(engine));
    return run_on(thread, start);
}

}  // namespace launcher
