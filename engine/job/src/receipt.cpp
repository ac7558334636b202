#include <engine/job/receipt.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/job/progress_messages.hpp>

#include <exception>

namespace morlain {

void receipt(channel::Queues& queues, channel::Events& events)
{
    receipt(queues, events, current_environment);
}

void receipt(channel::Queues& queues, channel::Events& events,
             const std::function<JobEnvironment()>& environment)
{
    channel::Queue& start_data = *queues.at(channel::start_data_queue);
    const JobChannel job_channel = job_channel_of(queues, events);
    channel::Queue& progress = job_channel.progress;
    channel::Event& job_running = *events.at(channel::job_running_event);
    const channel::Event& stop_request = *events.at(channel::stop_event);

    for (;;) {
        job_running.clear();
        const channel::Item item = start_data.take();
        if (stop_request.is_set())
            return;
        // A stop asked for while no job ran belongs to none: this job runs until it is asked anew.
        job_channel.stop_job.clear();
        job_running.set();

        const auto* record = std::get_if<channel::Record>(&item);
        if (!record) {
            channel::JobOutcome refused{.problem = std::string(progress::job_refused_prefix) + "收到的不是檢索資料：" +
                                                   channel::text_form(item)};
            progress.put(refused.problem);
            end_job(job_channel, std::move(refused));
            continue;
        }
        // The worker must outlive any job: whatever escapes a job still ends it
        // with a message, an outcome and the marker, so the window's caption never hangs.
        try {
            run_job(*record, job_channel, environment());
        } catch (const std::exception& error) {
            diagnostic(error.what());
            channel::JobOutcome failed{.problem = error.what()};
            progress.put(failed.problem);
            end_job(job_channel, std::move(failed));
        }
    }
}

}  // namespace morlain
