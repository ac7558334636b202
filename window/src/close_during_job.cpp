// Closing the window: at once when no job of it runs, else as the user answers,
// and never before the engine has ended the jobs it is doing for the window; a
// window that stopped its jobs to close tells what they saved before it goes.
#include <window/main_window.hpp>

#include "job_follower.hpp"
#include "job_words.hpp"
#include "jobs_in_flight.hpp"
#include "remembered_settings.hpp"

#include <toolkit/widgets/qt_text.hpp>

#include <QCloseEvent>

namespace gui {

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!jobs_->empty()) {
        const std::optional<JobPlace> place = follower_->place();
        switch (services_.close_during_job_dialog(this, tessivar::to_utf8(close_question_words(place)))) {
        case CloseAnswer::stop_and_save:
            close_when_done_ = true;
            stop_before_close_ = true;
            request_stop();
            break;
        case CloseAnswer::finish_then_close:
            close_when_done_ = true;
            stop_before_close_ = false;
            break;
        case CloseAnswer::cancel:
            close_when_done_ = false;
            stop_before_close_ = false;
            break;
        }
        show_job_state();
        // The progress poll runs on while the question is open, so the jobs may have ended meanwhile.
        if (!close_when_done_ || !jobs_->empty()) {
            event->ignore();
            return;
        }
    }
    poll_timer_.stop();
    remembered_->save_geometry(saveGeometry());
    catch_up_timer_.stop();
    event->accept();
}

void MainWindow::close_when_done()
{
    if (!close_when_done_ || !jobs_->empty())
        return;
    close_when_done_ = false;
    // The notice waits for its answer in an event loop of its own, where no tick may run.
    poll_timer_.stop();
    catch_up_timer_.stop();
    if (stop_before_close_ && !close_notice_.empty()) {
        std::string notice;
        for (const std::string& line : close_notice_)
            notice += (notice.empty() ? "" : "\n") + line;
        close_notice_.clear();
        services_.notice_dialog(this, notice);
    }
    close();
}

}  // namespace gui
