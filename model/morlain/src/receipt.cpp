/*
 * Runs jobs one after another from the start data queue until the stop event is found set after an
 * item arrives. An item that is no record, or a job that throws, is answered on the progress queue
 * with a message and then the completion marker.
 */
#include <morlain/receipt.hpp>

#include <morlain/diagnostics.hpp>
#include <morlain/job.hpp>
#include <morlain/progress_messages.hpp>

#include <exception>

namespace morlain {

void receipt(channel::Queue_All_variable& Queue_All_variable, channel::Event_All_variable& Event_All_variable)
{
    channel::Queue& start_data = *Queue_All_variable.at(channel::start_data_queue);
    channel::Queue& progress = *Queue_All_variable.at(channel::progress_queue);
    channel::Event& job_running = *Event_All_variable.at(channel::job_running_event);
    const channel::Event& stop_request = *Event_All_variable.at(channel::stop_event);

    for (;;) {
        // Cleared at the top of the loop, so the event is also unset after a refused item or a job
        // that threw.
        job_running.clear();
        const channel::Item item = start_data.take();
        // Checked after the take: the item that arrives once a stop is set is dropped without a
        // job or a marker.
        if (stop_request.is_set())
            return;
        job_running.set();

        const auto* record = std::get_if<channel::Record>(&item);
        if (!record) {
            progress.put(std::string(progress::job_refused_prefix) + "收到的不是檢索資料：" + channel::text_form(item));
            progress.put(std::string(channel::completion_marker));
            continue;
        }
        // The worker must outlive any job: whatever escapes a job still ends it
        // with a message and the marker, so the window's caption never hangs.
        try {
            run_job(*record, progress, current_environment());
        } catch (const std::exception& error) {
            diagnostic(error.what());
            progress.put(std::string(error.what()));
            progress.put(std::string(channel::completion_marker));
        }
    }
}

}  // namespace morlain
