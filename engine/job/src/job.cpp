#include <engine/job/job.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/job/failure_reason.hpp>
#include <engine/job/failure_list.hpp>
#include <engine/job/install_root_claim.hpp>
#include <engine/job/job_log.hpp>
#include <engine/job/logged_progress.hpp>
#include <engine/fetch/connection_pool.hpp>
#include <engine/job/job_summary.hpp>
#include <engine/job/patent_list.hpp>
#include <engine/job/patent_steps.hpp>
#include <engine/job/patents_side_by_side.hpp>
#include <engine/job/progress_messages.hpp>
#include <engine/job/report_folder.hpp>
#include <engine/job/root_writability.hpp>
#include <engine/report/report.hpp>
#include <engine/report/report_date.hpp>
#include <engine/store/pdf_collection.hpp>

#include <channel/settings.hpp>
#include <toolkit/platform/module_folder.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <variant>

namespace morlain {
namespace {

// The job's identity as its record gives it, also when the rest of the record cannot start a job.
std::int64_t job_id_of(const channel::Record& start_record)
{
    const channel::Scalar* id = start_record.find(channel::key_job_id);
    const auto* number = id ? std::get_if<std::int64_t>(id) : nullptr;
    return number ? *number : channel::no_job_id;
}

constexpr const char8_t* default_template_name = u8"檢索報告 範本 001.docx";

// Empties the PDF collection for the job's own PDFs; each earlier file that stays is warned of,
// and counted among the job's warnings, as is a file of the user's at the collection's name.
void empty_collection_for_job(const std::filesystem::path& install_root, LoggedProgress& progress,
                              channel::JobOutcome& outcome)
{
    if (collection_taken_by_file(install_root)) {
        const std::string line =
            std::string(progress::warning_prefix) + std::string(progress::collection_is_file_warning);
        diagnostic(line);
        progress.put(line);
        ++outcome.warnings;
    }
    for (const CollectionLeftover& leftover : empty_specification_collection(install_root)) {
        const std::string line = std::string(progress::warning_prefix) + std::string(progress::old_pdf_kept_prefix) +
                                 tessivar::utf8_of(leftover.file) + "：" + leftover.reason;
        diagnostic(line);
        progress.put(line);
        ++outcome.warnings;
    }
}

// The job once it holds the install root and its report folder is usable: the template, the list,
// the patents, the report and its failure list, and the summary; fills `outcome`, and the caller
// ends the job.
void run_held_job(const channel::StartData& start, const JobChannel& job_channel, const JobEnvironment& environment,
                  const std::filesystem::path& report_folder, JobLog& job_log, LoggedProgress& progress,
                  channel::JobOutcome& outcome)
{
    const std::filesystem::path template_path =
        start.template_path.empty() ? environment.default_template : tessivar::path_from_utf8(start.template_path);
    std::optional<Report> opened;
    try {
        opened.emplace(Report::open(template_path));
    } catch (const std::exception& error) {
        diagnostic(error.what());
        outcome.problem = job_step_problem(JobStep::open_template, template_path, std::current_exception());
        progress.put(outcome.problem);
        return;
    }
    Report& report = *opened;
    outcome.started = true;

    const std::filesystem::path list_path =
        start.list_path.empty() ? channel::default_list_path(environment.install_root) : tessivar::path_from_utf8(start.list_path);
    PatentList patents;
    try {
        ListContents list = read_list_contents(list_path);
        patents = std::move(list.patents);
        outcome.list_read = true;
        if (const std::optional<std::string> header = take_header_row(patents))
            progress.put(std::string(progress::header_skipped_prefix) + *header);
        for (const SkippedRow& row : list.skipped)
            progress.put(skipped_row_line(row));
    } catch (const std::exception& error) {
        // The job reaches no patent, so it writes no report; the user learns why.
        diagnostic(error.what());
        outcome.problem = job_step_problem(JobStep::read_list, list_path, std::current_exception());
        progress.put(outcome.problem);
        progress.put(job_summary(outcome, start.output_pdf));
        return;
    }
    // With patents to fetch, the root must take their files and the report before GPSS is asked.
    if (!patents.empty())
        if (std::string problem = root_writability_problem(environment.install_root, start.report_folder.empty());
            !problem.empty()) {
            diagnostic(problem);
            outcome.problem = std::move(problem);
            progress.put(outcome.problem);
            return;
        }
    // Only now, with patents to fetch, do the earlier job's PDFs make way for this one's.
    if (start.output_pdf && !patents.empty())
        empty_collection_for_job(environment.install_root, progress, outcome);

    // A list without patents asks GPSS nothing, so it never starts the HTTP library either.
    if (!patents.empty()) {
        http::ConnectionPool connections;
        JobState job{start, environment, patents, report, progress, outcome, connections, job_channel.steps,
                     job_channel.stop_job};
        const auto fetchers = static_cast<std::size_t>(start.parallel);
        if (fetchers > 1 && patents.size() > 1)
            run_patents_side_by_side(job, std::min(fetchers, patents.size()));
        else
            run_patents_in_turn(job);
    }

    try {
        report.finish({.latin_font = start.latin_font,
                       .cjk_font = start.cjk_font,
                       .size_ratio = start.size_ratio,
                       .date = environment.today(),
                       .time = environment.now()});
        const std::filesystem::path saved = report.save(report_folder, report_name, job_log.copy_number());
        outcome.report_path = tessivar::utf8_of(saved);
        job_log.follow_report(saved);
    } catch (const std::exception& error) {
        diagnostic(error.what());
        outcome.problem = error.what();
        progress.put(outcome.problem);
    }
    list_failures(patents, outcome, progress);
    progress.put(job_summary(outcome, start.output_pdf));
}

}  // namespace

JobEnvironment current_environment()
{
    const std::filesystem::path engine_folder = tessivar::folder_of_module(reinterpret_cast<const void*>(&run_job));
    return JobEnvironment{
        .install_root = channel::install_root(),
        .default_template = engine_folder / channel::resource_folder_name / default_template_name,
        .gpss_origin = channel::gpss_origin(),
        .today = local_today,
    };
}

JobChannel job_channel_of(channel::Queues& queues, channel::Events& events)
{
    return {.progress = *queues.at(channel::progress_queue),
            .steps = *queues.at(channel::job_progress_queue),
            .results = *queues.at(channel::job_result_queue),
            .stop_job = *events.at(channel::stop_job_event)};
}

void end_job(const JobChannel& job_channel, channel::JobOutcome outcome)
{
    // Cleared before the marker, so that a job queued behind this one runs whole.
    job_channel.stop_job.clear();
    job_channel.results.put(std::move(outcome));
    job_channel.progress.put(std::string(channel::completion_marker));
}

void run_job(const channel::Record& start_record, const JobChannel& job_channel, const JobEnvironment& environment)
{
    channel::JobOutcome outcome;
    outcome.job_id = job_id_of(start_record);
    channel::StartData start;
    try {
        start = channel::from_record(start_record);
    } catch (const std::exception& error) {
        diagnostic(error.what());
        outcome.problem = std::string(progress::job_refused_prefix) + error.what();
        job_channel.progress.put(outcome.problem);
        end_job(job_channel, std::move(outcome));
        return;
    }

    const InstallRootClaim claim = claim_install_root(environment.install_root);
    if (claim.refused()) {
        outcome.problem = claim.refusal;
        diagnostic(outcome.problem);
        job_channel.progress.put(outcome.problem);
        end_job(job_channel, std::move(outcome));
        return;
    }

    const std::filesystem::path report_folder =
        start.report_folder.empty() ? environment.install_root : tessivar::path_from_utf8(start.report_folder);
    const std::string folder_problem = start.report_folder.empty() ? std::string() : report_folder_problem(report_folder);
    if (!start.report_folder.empty() && folder_problem.empty())
        remove_abandoned_report_temporaries(report_folder);

    // From here on the job says nothing that its log does not hold.
    JobLog job_log(folder_problem.empty() ? report_folder : environment.install_root);
    {
        const DiagnosticSinkAttachment logged_diagnostics(job_log);
        LoggedProgress progress(job_channel.progress, job_log);
        if (folder_problem.empty()) {
            run_held_job(start, job_channel, environment, report_folder, job_log, progress, outcome);
        } else {
            outcome.problem =
                std::string(progress::report_folder_refused_prefix) + start.report_folder + "：" + folder_problem;
            diagnostic(outcome.problem);
            progress.put(outcome.problem);
        }
    }
    job_log.write(progress::completion_line);
    if (outcome.report_path)
        job_log.write(std::string(progress::report_written_prefix) + *outcome.report_path);
    if (const std::optional<std::filesystem::path> log_path = job_log.path())
        outcome.log_path = tessivar::utf8_of(*log_path);
    end_job(job_channel, std::move(outcome));
}

}  // namespace morlain
