// The job panel under the job button: the stop button, the bar of patents ended
// with its words, and the line that names the last report with its open buttons
// and the one that opens the job's log.
#include <window/main_window.hpp>

#include "channel_lookup.hpp"
#include "desktop_argument.hpp"
#include "job_follower.hpp"
#include "job_words.hpp"
#include "jobs_in_flight.hpp"
#include "texts.hpp"

#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QFontMetrics>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <tuple>
#include <variant>

namespace gui {
namespace {

constexpr int panel_width = 292;
// The room between the end line's parts.
constexpr int report_name_gap = 6;
constexpr int button_gap = 4;

// Hidden parts of the panel keep their room, so the window keeps its size.
void keep_room_when_hidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QLabel* panel_label(QWidget* parent, int width, int lines)
{
    auto* label = new QLabel(parent);
    label->setFont(tessivar::ui_font(11, false));
    label->setFixedSize(width, 15 * lines + 2);
    return label;
}

}  // namespace

void MainWindow::build_job_panel()
{
    tessivar::set_column_stretch(job_card_, 0, 1);

    auto* job_buttons = new tessivar::Frame(job_card_, Qt::transparent);
    tessivar::add_to_grid(job_card_, job_buttons, {.row = 0, .margins = {0, 8, 0, 0}});
    buttons_.add(job_buttons, {.name = texts::job_button, .text = texts::idle_caption,
                               .on_clicked = guarded(&MainWindow::start_job, "start_job"),
                               .minimum_width = 140});
    buttons_.add(job_buttons, {.name = texts::stop_button, .text = texts::stop_caption,
                               .on_clicked = guarded(&MainWindow::stop_job, "stop_job"),
                               .minimum_width = 60, .fill = tessivar::colors::switch_off,
                               .place = {.column = 1, .margins = {8, 0, 0, 0}}});

    progress_bar_ = new QProgressBar(job_card_);
    progress_bar_->setTextVisible(false);
    progress_bar_->setFixedSize(panel_width, 6);
    progress_bar_->setRange(0, 1);
    progress_bar_->setValue(0);
    tessivar::add_to_grid(job_card_, progress_bar_, {.row = 1, .margins = {0, 6, 0, 0}});
    // Room for a second line, which a job of thousands or the counts of PDFs not saved may need.
    job_words_ = panel_label(job_card_, panel_width, 2);
    job_words_->setAlignment(Qt::AlignCenter);
    job_words_->setWordWrap(true);
    tessivar::add_to_grid(job_card_, job_words_, {.row = 2, .margins = {0, 2, 0, 0}});

    auto* report_line = new tessivar::Frame(job_card_, Qt::transparent);
    tessivar::add_to_grid(job_card_, report_line, {.row = 3, .margins = {0, 0, 0, 6}});
    report_name_ = panel_label(report_line, 0, 1);
    tessivar::add_to_grid(report_line, report_name_, {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    int buttons_width = 0;
    for (const auto& [column, name, caption, handler, log_name] :
         {std::tuple{1, texts::open_report_button, texts::open_report_caption, &MainWindow::open_report, "open_report"},
          std::tuple{2, texts::open_folder_button, texts::open_folder_caption, &MainWindow::open_report_folder,
                     "open_report_folder"},
          std::tuple{3, texts::open_log_button, texts::open_log_caption, &MainWindow::open_log, "open_log"}}) {
        const int gap = column == 1 ? report_name_gap : button_gap;
        QPushButton* button = buttons_.add(report_line, {.name = name, .text = caption,
                                                         .on_clicked = guarded(handler, log_name),
                                                         .fill = tessivar::colors::switch_off,
                                                         .place = {.column = column, .margins = {gap, 0, 0, 0}}});
        buttons_width += gap + button->sizeHint().width();
        keep_room_when_hidden(button);
    }
    // The report's name takes what the buttons leave of the panel's width.
    report_name_->setFixedWidth(std::max(panel_width - buttons_width, 0));

    for (QWidget* part : std::initializer_list<QWidget*>{progress_bar_, job_words_, report_name_})
        keep_room_when_hidden(part);
    show_job_state();
}

void MainWindow::follow_job_progress()
{
    // The outcomes first: the engine puts every item of a job before its outcome, so the
    // items taken after an outcome hold all of its job's.
    if (channel::Queue* results = find_in(queues_, channel::job_result_queue)) {
        while (!results->empty()) {
            const channel::Item item = results->take();
            if (const auto* outcome = std::get_if<channel::JobOutcome>(&item))
                jobs_->hold(*outcome);
        }
    }
    if (channel::Queue* progress = find_in(queues_, channel::job_progress_queue)) {
        while (!progress->empty()) {
            const channel::Item item = progress->take();
            if (const auto* step = std::get_if<channel::JobProgress>(&item))
                jobs_->hold(*step);
        }
    }
    const JobFollower::Clock::time_point now = services_.clock();
    while (const auto next = jobs_->next()) {
        if (const auto* step = std::get_if<channel::JobProgress>(&*next))
            follower_->follow(*step, now);
        else
            end_job(std::get<channel::JobOutcome>(*next));
    }
    // The engine clears the stop request when a job ends; a close that waits for
    // every job to stop asks each following job again.
    if (stop_before_close_ && !jobs_->empty())
        request_stop();
    show_job_state();
}

void MainWindow::end_job(const channel::JobOutcome& outcome)
{
    last_outcome_ = outcome;
    last_report_.reset();
    if (outcome.report_path)
        last_report_ = tessivar::path_from_utf8(*outcome.report_path);
    last_log_.reset();
    if (outcome.log_path)
        last_log_ = tessivar::path_from_utf8(*outcome.log_path);
    follower_->end();
    stopping_ = false;
    if (jobs_->empty())
        if (channel::Event* running = find_in(events_, channel::job_running_event))
            running->clear();
    if (stop_before_close_)
        close_notice_.push_back(tessivar::to_utf8(close_notice_words(outcome)));
}

void MainWindow::show_job_state()
{
    const std::optional<JobPlace> place = follower_->place();
    if (place) {
        progress_bar_->setRange(0, static_cast<int>(follower_->total()));
        progress_bar_->setValue(static_cast<int>(follower_->ended()));
        job_words_->setText(job_place_words(*place, follower_->time_left(), stopping_));
    } else if (stopping_) {
        job_words_->setText(texts::stopping);
    } else if (last_outcome_) {
        // The bar ends where the job did, also when its last items came with its outcome.
        const std::size_t ended = last_outcome_->patents - channel::stopped_count(*last_outcome_);
        progress_bar_->setRange(0, static_cast<int>(std::max<std::size_t>(last_outcome_->patents, 1)));
        progress_bar_->setValue(static_cast<int>(ended));
        job_words_->setText(
            broken_between_clauses(job_outcome_words(*last_outcome_), job_words_->fontMetrics(), job_words_->width()));
    } else {
        progress_bar_->setRange(0, 1);
        progress_bar_->setValue(0);
        job_words_->clear();
    }
    const bool job_seen = !jobs_->empty() || last_outcome_;
    progress_bar_->setVisible(job_seen);
    job_words_->setVisible(job_seen);

    buttons_.button(texts::stop_button)->setEnabled(!jobs_->empty() && !stopping_);

    // Named without ".docx", which every report has, so the three buttons leave room for "檢索報告 (2)";
    // a longer name is elided in its middle, its whole path shown when the pointer rests on it.
    const QString report = last_report_ ? tessivar::path_qstring(last_report_->stem()) : QString();
    report_name_->setText(report_name_->fontMetrics().elidedText(report, Qt::ElideMiddle, report_name_->width()));
    report_name_->setToolTip(last_report_ ? tessivar::path_qstring(*last_report_) : QString());
    report_name_->setVisible(last_report_.has_value());
    buttons_.button(texts::open_report_button)->setVisible(last_report_.has_value());
    buttons_.button(texts::open_folder_button)->setVisible(last_report_.has_value());
    buttons_.button(texts::open_log_button)->setVisible(last_log_.has_value());
}

void MainWindow::request_stop()
{
    if (channel::Event* stop = find_in(events_, channel::stop_job_event)) {
        stop->set();
        stopping_ = true;
    }
}

void MainWindow::stop_job()
{
    if (jobs_->empty())
        return;
    request_stop();
    show_job_state();
}

void MainWindow::open_report()
{
    if (last_report_)
        open_with_desktop(desktop_argument(*last_report_));
}

void MainWindow::open_report_folder()
{
    if (last_report_)
        open_with_desktop(desktop_argument(last_report_->parent_path()));
}

void MainWindow::open_log()
{
    if (last_log_)
        open_with_desktop(desktop_argument(*last_log_));
}

std::size_t MainWindow::jobs_in_flight() const
{
    return jobs_->count();
}

void MainWindow::open_with_desktop(const std::string& target)
{
    try {
        services_.start_detached(texts::file_manager, {target});
    } catch (const std::exception& error) {
        // Told where the user looks; the handler's wrapper logs it for the developer too.
        const QString line =
            QString(texts::cannot_open).arg(tessivar::to_qstring(target), tessivar::to_qstring(error.what()));
        text_box_->append_text(tessivar::to_utf8(line));
        throw;
    }
}

}  // namespace gui
