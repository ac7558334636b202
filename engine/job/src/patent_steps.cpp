/*
 * Carries a job's patents from request to report and books each result in the job's outcome.
 * fetch_patent does the network stages and takes the job as const, so that fetchers can run it
 * ahead of the tables; finish_patent then writes the files, the table and the warnings and changes
 * the job. guard_patent encloses the work on one patent and turns an exception into a recorded
 * failure, so that the loop goes on. When the job is stopped or GPSS is given up, the remaining
 * patents are still booked, by record_stopped or fail_unasked.
 */
#include <engine/job/patent_steps.hpp>

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/download/drawing_stage.hpp>
#include <engine/job/failure_reason.hpp>
#include <engine/job/patent_failure.hpp>
#include <engine/job/patent_page.hpp>
#include <engine/job/progress_messages.hpp>
#include <engine/store/reuse_patent_folder.hpp>
#include <engine/store/safe_names.hpp>
#include <engine/download/specification_pdf.hpp>
#include <engine/store/text_files.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace morlain {
namespace {

constexpr const char* begin_line = "現在檢索 --> ";
constexpr const char* given_up_line = "接連多筆無法連線到 GPSS，不再嘗試：";

PatentRecord make_record(const PatentPage& page, const std::optional<std::string>& drawing_path)
{
    return PatentRecord{
        .title = page.fields.title,
        .application_day = page.fields.application_day,
        .publication_day = page.fields.publication_day,
        .abstract = page.abstract,
        .applicant = page.fields.applicant,
        .drawing_path = drawing_path,
        .claim = page.claim,
    };
}

// What the table of the patent at `position` shows.
PatentTable table_of(const JobState& job, std::size_t position, const PatentRecord& record)
{
    // Number and relevance come from the list, the rest from the record. page_break_before depends
    // on what the report holds at this moment, so the table has to be described right before it is
    // appended.
    const ListedPatent& patent = job.patents[position];
    return {.number = patent.number,
            .title = record.title,
            .relevance = patent.relevance,
            .applicant = record.applicant,
            .application_day = record.application_day,
            .publication_day = record.publication_day,
            .abstract = record.abstract,
            .drawing_path = record.drawing_path ? std::optional(tessivar::path_from_utf8(*record.drawing_path))
                                                : std::nullopt,
            .latin_font = job.start.latin_font,
            .cjk_font = job.start.cjk_font,
            .page_break_before = job.report.holds_patent_tables()};
}

// The warning lines of a patent's table, without their prefix.
std::vector<std::string> table_warning_texts(const TableWarnings& warnings)
{
    std::vector<std::string> texts;
    if (warnings.without_grid)
        texts.emplace_back(progress::without_grid_warning);
    if (warnings.drawing_failure)
        texts.push_back(std::string(progress::drawing_not_placed_prefix) + *warnings.drawing_failure);
    if (warnings.drawing_too_large)
        texts.emplace_back(progress::drawing_too_large_warning);
    return texts;
}

// A warning for each label of the fields that the page lacks, without its prefix.
std::vector<std::string> page_warning_texts(const PatentPage& page)
{
    std::vector<std::string> texts;
    for (const std::string& label : page.missing_labels)
        texts.push_back(std::string(progress::missing_label_prefix) + label + std::string(progress::missing_label_suffix));
    return texts;
}

FetchedPatent fetched_from_folder(ReusedPatent reused, bool with_pdf)
{
    // An empty pdf means that none was asked for; a pdf without `saved` means that one was asked
    // for and is missing, which finish_patent reports.
    std::optional<SpecificationResult> pdf;
    if (with_pdf)
        pdf = SpecificationResult{.saved = std::move(reused.pdf)};
    // from_data_folder keeps finish_patent from writing the text files again.
    return {.record = std::move(reused.record), .full_text = std::move(reused.full_text), .pdf = std::move(pdf),
            .from_data_folder = true};
}

}  // namespace

FetchedPatent fetch_patent(const JobState& job, http::ConnectionPool& connections, std::size_t position)
{
    const std::string& number = job.patents[position].number;
    diagnostic(begin_line + number);
    const std::filesystem::path& root = job.environment.install_root;
    const std::string& origin = job.environment.gpss_origin;
    // The number names the patent's folder: one that cannot is refused before any request.
    check_path_component(number);
    // A folder that can be reused spares the patent its requests; when nothing comes back, the
    // patent is fetched as usual.
    if (job.start.reuse)
        if (std::optional<ReusedPatent> reused = reuse_patent_folder(root, number, job.start.output_pdf))
            return fetched_from_folder(std::move(*reused), job.start.output_pdf);
    PatentPage page = fetch_patent_page(connections, origin, number);
    // Handed first to the drawing step and then to the PDF step, so what the former leaves in it
    // reaches the latter; the two must keep this order.
    std::optional<std::string> check_number;
    const std::optional<std::string> drawing_path =
        save_representative_drawing(connections, root, number, page.drawing_urls, check_number);
    // make_record copies its fields, and full_text is not among them, so it can be moved out. The
    // page itself has to stay whole otherwise, as the PDF step still uses its document and
    // session.
    FetchedPatent fetched{.record = make_record(page, drawing_path),
                          .full_text = std::move(page.fields.full_text),
                          .pdf = {},
                          .warnings = page_warning_texts(page)};
    if (job.start.output_pdf)
        fetched.pdf = fetch_specification_pdf({root, origin, number, page.document, page.session}, check_number);
    return fetched;
}

void finish_patent(JobState& job, std::size_t position, FetchedPatent fetched)
{
    const ListedPatent& patent = job.patents[position];
    const PatentRecord& record = fetched.record;
    // The files first: a patent whose files cannot be written fails before its table is in the report.
    if (!fetched.from_data_folder)
        write_text_files(job.environment.install_root, patent.number, record, fetched.full_text,
                         fetched.pdf ? fetched.pdf->saved : std::nullopt);
    const TableWarnings table_warnings = job.report.append_patent(table_of(job, position, record));
    job.progress.put(patent.number);
    // Counted only once the files and the table are done: an exception from either goes to
    // guard_patent, which records a failure instead.
    ++job.outcome.succeeded;
    // The page's warnings come before the table's, and each is counted by itself: two missing
    // labels and one oversized drawing add 3.
    std::vector<std::string> warnings = std::move(fetched.warnings);
    std::ranges::move(table_warning_texts(table_warnings), std::back_inserter(warnings));
    for (const std::string& warning : warnings) {
        job.progress.put(progress::warning_prefix + warning);
        ++job.outcome.warnings;
    }
    // A missing PDF does not undo the success: the patent stays counted in succeeded and is listed
    // in missing_pdfs as well.
    if (fetched.pdf && !fetched.pdf->saved) {
        const std::string reason = specification_reason(*fetched.pdf);
        job.outcome.missing_pdfs.push_back({.number = patent.number, .text = reason});
        job.progress.put(std::string(progress::pdf_missing_prefix) + reason);
    }
}

namespace {

// Records the failure of the patent at `position` in the outcome and puts its reason after the patent's messages.
void record_failure(JobState& job, std::size_t position, channel::PatentFailure failure)
{
    failure.position = position;
    job.progress.put(std::string(progress::reason_prefix) + failure_reason(failure));
    // Moved only now, because the reason above is still made from it.
    job.outcome.failures.push_back(std::move(failure));
}

// Tells the job_progress reader that the patent at `position` starts, or has ended.
void put_step(JobState& job, std::size_t position, bool finished)
{
    job.steps.put(channel::JobProgress{.position = position,
                                       .total = job.patents.size(),
                                       .number = job.patents[position].number,
                                       .finished = finished,
                                       .job_id = job.start.job_id});
}

}  // namespace

// Runs `steps` for one patent and keeps its failure from ending the job; `steps` reports failure
// by throwing a std::exception. The patent is counted before the work starts, so the total
// includes failed ones, and the two put_step calls enclose the messages in between.
void guard_patent(JobState& job, std::size_t position, const std::function<void()>& steps)
{
    const std::string& number = job.patents[position].number;
    put_step(job, position, false);
    ++job.outcome.patents;
    bool unreachable = false;
    try {
        steps();
    } catch (const std::exception& error) {
        // The current exception is passed on instead of `error`, so that patent_failure can
        // rethrow it with its own type.
        channel::PatentFailure failure = patent_failure(number, std::current_exception());
        unreachable = failure.kind == channel::FailureKind::unreachable;
        // An answer cut off midway is announced as partly failed and followed by the error's text;
        // other failures get the failed line alone before their reason.
        if (failure.kind == channel::FailureKind::cut_off) {
            diagnostic(std::string(progress::body_read_prefix) + " " + error.what());
            job.progress.put(number + std::string(progress::partly_failed_suffix));
            job.progress.put(std::string(progress::body_read_prefix) + error.what());
        } else {
            diagnostic(error.what());
            job.progress.put(number + std::string(progress::failed_suffix));
        }
        record_failure(job, position, std::move(failure));
    }
    // Noted with false as well, after a success or another kind of failure, so that a run of
    // unreachable patents can be told from scattered ones.
    job.unreachable.note(unreachable);
    put_step(job, position, true);
}

void run_patent_steps(JobState& job, std::size_t position)
{
    // fetch_patent is evaluated before finish_patent is entered, so a failed fetch leaves nothing
    // of the patent in the report.
    guard_patent(job, position, [&] { finish_patent(job, position, fetch_patent(job, job.connections, position)); });
}

// Books the patent at `position` and those after it as stopped, without running them through
// guard_patent. With 10 patents and position 7, the message says 3, and the outcome gains 3
// patents and 3 failures of kind stopped.
void record_stopped(JobState& job, std::size_t position)
{
    // With nothing left to do the job counts as complete, not as stopped; the return also keeps
    // the unsigned subtraction below from wrapping.
    if (position >= job.patents.size())
        return;
    job.outcome.stopped = true;
    job.progress.note(std::string(progress::stop_taken_prefix) + std::to_string(job.patents.size() - position) +
                      std::string(progress::stop_taken_suffix));
    for (; position < job.patents.size(); ++position) {
        ++job.outcome.patents;
        job.outcome.failures.push_back(
            {.number = job.patents[position].number, .position = position, .kind = channel::FailureKind::stopped});
    }
}

// Fails the remaining patents without sending a request, yet through guard_patent, so that each
// still gets its progress steps, its messages and its entry in the outcome.
void fail_unasked(JobState& job, std::size_t position)
{
    for (; position < job.patents.size(); ++position) {
        // Looked at again for each patent, so that a stop asked for meanwhile books the rest as
        // stopped and not as unreachable.
        if (job.stop_job.is_set()) {
            record_stopped(job, position);
            return;
        }
        // no_connection is recorded as unreachable, and 0 attempts tells that nothing was sent for
        // this patent.
        guard_patent(job, position, [&] {
            throw tessivar::Error(tessivar::ErrorKind::no_connection,
                                  given_up_line + job.patents[position].number, {.attempts = 0});
        });
    }
}

void run_patents_in_turn(JobState& job)
{
    for (std::size_t position = 0; position < job.patents.size(); ++position) {
        // Tested before given_up, so that when both hold the rest are recorded as stopped.
        if (job.stop_job.is_set()) {
            record_stopped(job, position);
            return;
        }
        if (job.unreachable.given_up()) {
            fail_unasked(job, position);
            return;
        }
        run_patent_steps(job, position);
    }
}

}  // namespace morlain
