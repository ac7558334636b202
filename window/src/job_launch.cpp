// The job side of the window: the switch, the launch, and the progress poll.
#include <window/main_window.hpp>

#include "channel_lookup.hpp"
#include "jobs_in_flight.hpp"
#include "message_feed.hpp"
#include "texts.hpp"

#include <toolkit/widgets/handler_error.hpp>

#include <QTextCharFormat>

#include <chrono>
#include <exception>
#include <iterator>
#include <optional>
#include <string>

namespace gui {
namespace {

// The work of one tick, for the job panel and the messages together.
constexpr std::chrono::milliseconds tick_budget{20};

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
        channel::StartData start = settings_.start_data(path_entries_->text(channel::key_template_path),
                                                        path_entries_->text(channel::key_list_path));
        start.job_id = jobs_->next_id();
        // A job queued while none runs starts afresh: no stop request left from the last
        // one, which may have ended just as it was asked.
        const bool starts_at_once = jobs_->empty();
        if (starts_at_once)
            if (channel::Event* stop = find_in(events_, channel::stop_job_event))
                stop->clear();
        queues_.at(channel::start_data_queue)->put(channel::to_record(start));
        jobs_->begin();
        // The panel then shows this job alone: the last job's end line goes, its bar too.
        if (starts_at_once) {
            last_outcome_.reset();
            last_report_.reset();
            last_log_.reset();
        }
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
    poll_timer_.start();
    take_engine_news();
}

void MainWindow::take_engine_news()
{
    const auto tick_start = std::chrono::steady_clock::now();
    // The panel first: it follows the engine, not the text box, and ends a job as its outcome comes.
    try {
        follow_job_progress();
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    try {
        const auto spent = std::chrono::steady_clock::now() - tick_start;
        if (show_waiting_messages(*queues_.at(channel::progress_queue), *text_box_, tick_budget - spent))
            catch_up_timer_.start();
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    // Again after the messages: a job's outcome comes just before its completion marker, so the
    // panel ends the job in the same tick as the text box shows 完成.
    try {
        follow_job_progress();
    } catch (...) {
        tessivar::log_current_exception("poll_engine");
    }

    close_when_done();
}

}  // namespace gui
