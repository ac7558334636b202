// The job side of the window: the switch, the launch, and the progress poll.
#include <window/main_window.hpp>

#include "channel_lookup.hpp"
#include "texts.hpp"

#include <toolkit/widgets/handler_error.hpp>

#include <QTextCharFormat>

#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

namespace gui {
namespace {

// The launch error's headline.
QTextCharFormat red_text()
{
    QTextCharFormat format;
    format.setForeground(QColor(Qt::red));
    return format;
}

// The caption after `caption` in the running cycle; the cycle's first after any other.
const char* next_running_caption(const QString& caption)
{
    const auto* const first = std::begin(texts::running_captions);
    const auto* const end = std::end(texts::running_captions);
    for (const auto* step = first; step != end; ++step)
        if (caption == *step)
            return std::next(step) != end ? *std::next(step) : *first;
    return *first;
}

}  // namespace

void MainWindow::toggle_pdf()
{
    settings_.parameters.set(texts::store_output_pdf, output_switch_->isChecked());
}

void MainWindow::start_job()
{
    // Set first, so the caption starts to move at the next tick even before the engine takes the record.
    events_.at(channel::job_running_event)->set();

    std::optional<std::string> failure;
    try {
        const channel::StartData start = settings_.start_data(path_entries_->text(channel::key_template_path),
                                                              path_entries_->text(channel::key_list_path));
        // A job queued while none runs starts afresh: no stop request left from the last
        // one, which may have ended just as it was asked, and none of its counts on the bar.
        if (jobs_in_flight_ == 0) {
            if (channel::Event* stop = find_in(events_, channel::stop_job_event))
                stop->clear();
            last_outcome_.reset();
        }
        queues_.at(channel::start_data_queue)->put(channel::to_record(start));
        ++jobs_in_flight_;
        text_box_->clear();
        text_box_->append_text(texts::headline);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (failure) {
        text_box_->append_text(texts::launch_error_headline, red_text());
        text_box_->append_line(*failure);
    }
    show_job_state();
}

void MainWindow::poll_engine()
{
    // The steps are guarded apart, so a failing caption or job panel never costs a message.
    try {
        QPushButton* job_button = buttons_.button(texts::job_button);
        if (events_.at(channel::job_running_event)->is_set())
            job_button->setText(next_running_caption(job_button->text()));
        else
            job_button->setText(texts::idle_caption);
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    // Every item of "job_progress" at once: the panel follows the engine, not the text box.
    try {
        follow_job_progress();
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    try {
        channel::Queue& progress = *queues_.at(channel::progress_queue);
        if (!progress.empty()) {
            const channel::Item message = progress.take();
            const auto* text = std::get_if<std::string>(&message);
            if (text != nullptr && *text == channel::completion_marker) {
                text_box_->append_text(texts::finished);
                events_.at(channel::job_running_event)->clear();
                end_job();
            } else {
                text_box_->append_line(channel::text_form(message));
            }
        }
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    poll_timer_.start();
    if (close_when_done_ && jobs_in_flight_ == 0)
        close();
}

}  // namespace gui
