// The job side of the window: the switches, the launch, and the progress poll.
#include <gui/main_window.hpp>

#include "texts.hpp"

#include <tessivar/try_except_model.hpp>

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

void MainWindow::reuse_switch_event()
{
    PP_.parameters.set(channel::key_reuse, reuse_switch_->isChecked());
}

void MainWindow::button_event_001()
{
    // Set first, so the caption starts to move at the next tick even before the engine takes the record.
    Event_All_variable_.at(channel::job_running_event)->set();

    std::optional<std::string> failure;
    try {
        const channel::StartData start =
            PP_.start_data(set_table_->get(channel::key_template_path), set_table_->get(channel::key_list_path));
        Queue_All_variable_.at(channel::start_data_queue)->put(channel::to_record(start));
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
}

void MainWindow::aa()
{
    // The two steps are guarded apart, so a failing caption never costs a message.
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

    try {
        channel::Queue& progress = *Queue_All_variable_.at(channel::progress_queue);
        if (!progress.empty()) {
            const channel::Item message = progress.take();
            const auto* text = std::get_if<std::string>(&message);
            if (text != nullptr && *text == channel::completion_marker) {
                textbox_->insert_end(texts::finished);
                Event_All_variable_.at(channel::job_running_event)->clear();
                drop_job_outcome();
            } else {
                textbox_->insert_end(channel::text_form(message) + texts::line_end);
            }
        }
    } catch (...) {
        tessivar::log_current_exception(texts::poll_handler_name);
    }

    poll_timer_.start();
}

void MainWindow::drop_job_outcome()
{
    // The engine puts one outcome before every marker; the window shows none of it yet,
    // so it is taken here and the queue does not grow job after job.
    if (const auto results = Queue_All_variable_.find(channel::job_result_queue);
        results != Queue_All_variable_.end() && !results->second->empty())
        results->second->take();
}

}  // namespace gui
