#pragma once
// The per-patent steps of a job, run as one guarded block: whatever fails,
// the patent's messages reach the progress queue and the job goes on.

#include <morlain/http/connection_pool.hpp>
#include <morlain/job.hpp>
#include <morlain/patent_list.hpp>
#include <morlain/patent_record.hpp>
#include <morlain/report_document.hpp>

#include <channel/job_outcome.hpp>
#include <channel/start_data.hpp>

#include <cstddef>

namespace morlain {

// What the patents of one job share.
struct JobState {
    const channel::StartData& start;
    const JobEnvironment& environment;
    const PatentList& patents;
    Document& document;
    PatentDocumentData& patent_document_data;
    channel::Queue& progress;
    channel::JobOutcome& outcome;  // counts every patent and records what failed
    http::ConnectionPool& connections;  // every request of the job goes over these
};

// Runs every step for the patent at `position` of the list, reports it on the
// progress queue and records it in the job's outcome.
void run_patent_steps(JobState& job, std::size_t position);

}  // namespace morlain
