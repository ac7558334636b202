// The job side of the window: the switch, the launch, and the progress poll.
#include <gui/main_window.hpp>

#include "texts.hpp"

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

    channel::Record record;
    record.set(channel::key_template_path, set_table_->get(channel::key_template_path));
    record.set(channel::key_list_path, set_table_->get(channel::key_list_path));
    record.set(channel::key_size_ratio, PP_.parameters.at(channel::key_size_ratio));
    record.set(channel::key_font_chinese, PP_.parameters.at(channel::key_font_chinese));
    record.set(channel::key_font_english, PP_.parameters.at(channel::key_font_english));
    record.set(channel::key_output_pdf, PP_.parameters.at(texts::store_output_pdf));

    std::optional<std::string> failure;
    try {
        Queue_All_variable_.at(channel::start_data_queue)->put(std::move(record));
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
    }

    try {
        channel::Queue& progress = *Queue_All_variable_.at(channel::progress_queue);
        if (!progress.empty()) {
            const channel::Item message = progress.take();
            const auto* text = std::get_if<std::string>(&message);
            if (text != nullptr && *text == channel::completion_marker) {
                textbox_->insert_end(texts::finished);
                Event_All_variable_.at(channel::job_running_event)->clear();
            } else {
                textbox_->insert_end(channel::text_form(message) + texts::line_end);
            }
        }
    } catch (...) {
    }

    poll_timer_.start();
}

}  // namespace gui
