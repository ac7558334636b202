#include <engine/job/patents_side_by_side.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/job/ordered_pipeline.hpp>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace morlain {
namespace {

// One patent's network stages as a fetcher did them, with the lines they wrote.
struct FetchAttempt {
    std::optional<FetchedPatent> fetched{};
    std::exception_ptr error{};
    std::string diagnostics{};
};

FetchAttempt attempt_fetch(const JobState& job, http::ConnectionPool& connections, std::size_t position)
{
    FetchAttempt attempt;
    DiagnosticCapture capture;
    try {
        attempt.fetched.emplace(fetch_patent(job, connections, position));
    } catch (...) {
        attempt.error = std::current_exception();
    }
    attempt.diagnostics = capture.take();
    return attempt;
}

// How far the fetchers may run ahead of the tables, in patents per fetcher: enough that one slow
// answer does not idle the others, few enough that waiting results stay small.
constexpr std::size_t lookahead_per_fetcher = 2;

}  // namespace

void run_patents_side_by_side(JobState& job, std::size_t fetchers)
{
    OrderedPipeline<FetchAttempt, http::ConnectionPool> pipeline(
        numbers_of(job.patents), fetchers, fetchers * lookahead_per_fetcher,
        [&job](std::size_t position, http::ConnectionPool& connections) { return attempt_fetch(job, connections, position); },
        [&job] { return job.stop_job.is_set() || job.unreachable.given_up(); });
    for (std::size_t position = 0; position < job.patents.size(); ++position) {
        if (!pipeline.started(position)) {
            if (job.stop_job.is_set())
                record_stopped(job, position);
            else
                fail_unasked(job, position);
            return;
        }
        guard_patent(job, position, [&] {
            auto taken = pipeline.take(position);
            FetchAttempt attempt = taken.result ? std::move(*taken.result) : FetchAttempt{.error = taken.error};
            print_diagnostics(attempt.diagnostics);
            if (attempt.error)
                std::rethrow_exception(attempt.error);
            finish_patent(job, position, std::move(*attempt.fetched));
        });
        pipeline.finish(position);
    }
}

}  // namespace morlain
