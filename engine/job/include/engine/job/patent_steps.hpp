#pragma once
// The per-patent steps of a job, run as one guarded block: whatever fails,
// the patent's messages reach the progress queue and the job goes on. The
// network stages come apart from the rest, so that several patents can be
// fetched at once while their tables and messages still come in list order.
// Between patents the job looks at the user's request to stop.

#include <engine/fetch/connection_pool.hpp>
#include <engine/job/job.hpp>
#include <engine/job/logged_progress.hpp>
#include <engine/job/patent_list.hpp>
#include <engine/job/unreachable_streak.hpp>
#include <engine/core/patent_record.hpp>
#include <engine/report/report.hpp>
#include <engine/download/specification_pdf.hpp>

#include <channel/job_outcome.hpp>
#include <channel/start_data.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morlain {

// What the patents of one job share.
struct JobState {
    const channel::StartData& start;
    const JobEnvironment& environment;
    const PatentList& patents;
    Report& report;
    LoggedProgress& progress;      // "get_receipt", and the job's log
    channel::JobOutcome& outcome;  // counts every patent and records what failed
    http::ConnectionPool& connections;  // every request of the job goes over these
    channel::Queue& steps;              // "job_progress": each patent starting and ended
    const channel::Event& stop_job;     // "stop_job": no further patent begins once it is set
    UnreachableStreak unreachable{};    // the patents ended, as guard_patent notes them: no further is asked once it gives up
};

// What a patent's network stages gave: all its table and text files need.
struct FetchedPatent {
    PatentRecord record;
    std::string full_text;                          // for its text file only
    std::optional<SpecificationResult> pdf;         // when the PDFs were asked for
    bool from_data_folder = false;                  // read back from its folder, whose files then stay as they are
    std::vector<std::string> warnings{};            // what its page lacked, as warning lines without their prefix
};

// The patent's network stages over `connections`: the page, the drawing and, when asked,
// the PDF; with the job's reuse setting, none of them when its folder holds all they give. Reads the job's settings and list and writes only into the patent's own
// folder, so patents of different numbers may run it at once, each over its own pool.
FetchedPatent fetch_patent(const JobState& job, http::ConnectionPool& connections, std::size_t position);

// The rest of the patent's steps, in list order: its text files, then its table and progress message,
// then a warning line for each thing its page or its table lacked. A patent whose text files cannot
// be written throws before its table is appended, so the report holds no table of a failed patent.
void finish_patent(JobState& job, std::size_t position, FetchedPatent fetched);

// Runs `steps` for the patent at `position` as one guarded block: it counts the patent,
// and whatever escapes reaches the progress queue and the outcome as the patent's failure;
// the job's unreachable streak then notes whether GPSS could not be reached for it.
// The patent's started step goes on "job_progress" before the block, its ended step after
// the block and all its progress messages.
void guard_patent(JobState& job, std::size_t position, const std::function<void()>& steps);

// Runs every step for the patent at `position` of the list, reports it on the
// progress queue and records it in the job's outcome.
void run_patent_steps(JobState& job, std::size_t position);

// Records every patent from `position` to the end of the list as a failure of kind stopped,
// and the job as stopped when there is any; nothing goes on the progress queue for them, and the
// job's log says that the job took up the request to stop.
void record_stopped(JobState& job, std::size_t position);

// Fails every patent from `position` to the end of the list without asking GPSS, once the job's
// unreachable streak has given up: each as unreachable with its request never made (no attempt),
// with its messages and steps as any failed patent has; "stop_job" set on the way stops the rest.
void fail_unasked(JobState& job, std::size_t position);

// Runs the patents of the list one after another, until the list ends or "stop_job" is set
// between two of them; once the unreachable streak gives up, the rest fail unasked.
void run_patents_in_turn(JobState& job);

}  // namespace morlain
