// The job side of the window: the switch, the launch, and the progress poll.
#include <window/main_window.hpp>

#include "channel_lookup.hpp"
#include "texts.hpp"

#include <toolkit/widgets/handler_error.hpp>

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace gui {

void MainWindow::switch_event_001()
{
    if (switch_var_001_ == texts::switch_on)
        PP_.parameters.set(texts::store_output_pdf, true);
    else if (switch_var_001_ == texts::switch_off)
        PP_.parameters.set(texts::store_output_pdf, false);
}

void MainWindow::button_event_001()
{
    // Set first, so the caption starts to move at the next tick even before the engine takes the record.
    Event_All_variable_.at(channel::job_running_event)->set();

    std::optional<std::string> failure;
    try {
        const channel::StartData start =
            PP_.start_data(set_table_->get(channel::key_template_path), set_table_->get(channel::key_list_path));
        // A job queued while none runs starts afresh: no stop request left from the last
        // one, which may have ended just as it was asked, and none of its counts on the bar.
        if (jobs_in_flight_ == 0) {
            if (channel::Event* stop = find_in(Event_All_variable_, channel::stop_job_event))
                stop->clear();
            last_outcome_.reset();
        }
        Queue_All_variable_.at(channel::start_data_queue)->put(channel::to_record(start));
        ++jobs_in_flight_;
        textbox_->delete_all();
        textbox_->insert_end(texts::headline);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (failure) {
        textbox_->insert_end(texts::launch_error_headline, texts::red_tag);
        textbox_->insert_end(*failure + texts::line_end);
    }
    try {
        textbox_->tag_config(texts::red_tag, QColor(texts::red));
    } catch (...) {
        tessivar::log_current_exception(texts::launch_handler_name);
    }
    show_job_state();
}

void MainWindow::aa()
{
    // The steps are guarded apart, so a failing caption or job panel never costs a message.
    try {
        if (Event_All_variable_.at(channel::job_running_event)->is_set()) {
            const std::string caption = set_button_.cget(texts::job_button, "text");
            if (caption == texts::running_caption_1)
                set_button_.configure(texts::job_button, texts::running_caption_2);
            else if (caption == texts::running_caption_2)
                set_button_.configure(texts::job_button, texts::running_caption_3);
            else
                set_button_.configure(texts::job_button, texts::running_caption_1);
        } else {
            set_button_.configure(texts::job_button, texts::idle_caption);
        }
    } catch (...) {
        tessivar::log_current_exception(texts::poll_handler_name);
    }

    // Every item of "job_progress" at once: the panel follows the engine, not the text box.
    try {
        follow_job_progress();
    } catch (...) {
        tessivar::log_current_exception(texts::poll_handler_name);
    }

    try {
        channel::Queue& progress = *Queue_All_variable_.at(channel::progress_queue);
        if (!progress.empty()) {
            const channel::Item message = progress.take();
            const auto* text = std::get_if<std::string>(&message);
            if (text != nullptr && *text == channel::completion_marker) {
                textbox_->insert_end(texts::finished);
                Event_All_variable_.at(channel::job_running_event)->clear();
                end_job();
            } else {
                textbox_->insert_end(channel::text_form(message) + texts::line_end);
            }
        }
    } catch (...) {
        tessivar::log_current_exception(texts::poll_handler_name);
    }

    poll_timer_.start();
    if (close_when_done_ && jobs_in_flight_ == 0)
        close();
}

}  // namespace gui
