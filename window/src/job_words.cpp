/*
 * Builds the job panel's and the closing notice's sentences by filling templates from texts with a
 * job's place or outcome. The functions keep no state, and some build on others: the place words
 * append the time left, and the closing notice falls back on the outcome words when there is no
 * report.
 */
#include "job_words.hpp"

#include "desktop_argument.hpp"
#include "texts.hpp"

#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

namespace gui {

QString job_place_words(const JobPlace& place, std::optional<JobFollower::Clock::duration> left, bool stopping)
{
    // The number goes in last, so a "%1" inside it is not taken for a placeholder.
    QString words = QString(texts::job_place).arg(place.n).arg(place.total).arg(tessivar::to_qstring(place.number));
    if (stopping)
        return words + texts::stopping_after;
    if (left)
        return words + time_left_words(*left);
    return words;
}

QString time_left_words(JobFollower::Clock::duration left)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (seconds < 60)
        return texts::time_left_under_a_minute;
    // Half a minute is added before the division cuts off the rest: 89 s gives 1, 90 s gives 2.
    return QString(texts::time_left_minutes).arg((seconds + 30) / 60);
}

QString job_outcome_words(const channel::JobOutcome& outcome)
{
    if (!outcome.report_path)
        return outcome.problem.empty()
                   ? QString(texts::job_without_report)
                   : QString(texts::job_without_report_because).arg(tessivar::to_qstring(outcome.problem));
    // The failures include the patents the stop left undone, so 5 failures with 2 stopped show as
    // 3 failed and 2 stopped.
    const std::size_t stopped = channel::stopped_count(outcome);
    QString words = QString(outcome.stopped ? texts::job_stopped : texts::job_done)
                        .arg(outcome.succeeded)
                        .arg(outcome.failures.size() - stopped);
    if (stopped > 0)
        words += QString(texts::job_stopped_count).arg(stopped);
    if (!outcome.missing_pdfs.empty())
        words += QString(texts::job_missing_pdfs).arg(outcome.missing_pdfs.size());
    if (outcome.warnings > 0)
        words += QString(texts::job_warnings).arg(outcome.warnings);
    return words;
}

QString broken_between_clauses(const QString& words, const QFontMetrics& metrics, int width)
{
    const QString separator = texts::clause_separator;
    QString lines;
    QString line;
    for (qsizetype start = 0; start < words.size();) {
        const qsizetype found = words.indexOf(separator, start);
        // A clause keeps its separator at its end; the last one runs to the end of the words.
        const qsizetype end = found < 0 ? words.size() : found + separator.size();
        const QString clause = words.mid(start, end - start);
        // With a width of 100, clauses of 60 and 30 share a line and one of 50 starts the next.
        // The empty test keeps an overlong first clause from leaving a blank line above it.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + clause) > width) {
            lines += line + '\n';
            line.clear();
        }
        line += clause;
        start = end;
    }
    return lines + line;
}

QString close_notice_words(const channel::JobOutcome& outcome)
{
    if (!outcome.report_path)
        return job_outcome_words(outcome);
    const std::string report = desktop_argument(tessivar::path_from_utf8(*outcome.report_path));
    return QString(outcome.stopped ? texts::closed_stopped_saved : texts::closed_finished_saved)
        .arg(tessivar::to_qstring(report));
}

QString close_question_words(const std::optional<JobPlace>& place)
{
    if (!place)
        return texts::close_question_before_first;
    return QString(texts::close_question).arg(place->n).arg(place->total);
}

}  // namespace gui
