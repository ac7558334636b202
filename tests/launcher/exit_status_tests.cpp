// `parvendo run`'s exit status comes from the engine's outcome of the job, never
// from its progress texts.

#include "exit_status.hpp"
#include "headless_run.hpp"

#include <engine/job/receipt.hpp>

#include <support/list_file.hpp>
#include <support/temp_dir.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <new>

namespace {

// The outcome of a job in which nothing went wrong: both patents succeeded, a report path is set,
// and there are no failures or missing PDFs. The rows below that use `with` each spoil one aspect
// of it.
channel::JobOutcome written_report()
{
    return {.started = true, .list_read = true, .patents = 2, .succeeded = 2, .report_path = "/r/檢索報告.docx"};
}

TEST(ExitStatus, FollowsTheOutcome)
{
    // Each call changes its own fresh copy, so no row sees another row's edits.
    const auto with = [](auto change) {
        channel::JobOutcome outcome = written_report();
        change(outcome);
        return outcome;
    };
    // Status 1 means a report exists but something is lacking, and 2 means no outcome or no
    // report. The rows that clear `started` or `list_read` keep the report path and the counts, so
    // the 2 must come from that flag alone.
    const struct {
        const char* name;
        std::optional<channel::JobOutcome> outcome;
        int status;
    } cases[] = {
        {"every patent and PDF arrived", written_report(), 0},
        {"a patent failed",
         with([](auto& o) {
             // Lowered along with the added failure so that the counts still agree: 1 succeeded
             // and 1 failed make 2 patents.
             o.succeeded = 1;
             o.failures.push_back({.number = "B", .kind = channel::FailureKind::not_found, .text = "HTTP 404"});
         }),
         1},
        {"a requested PDF not saved", with([](auto& o) { o.missing_pdfs.push_back({.number = "A", .text = "none"}); }), 1},
        {"no outcome at all", std::nullopt, 2},
        {"the job did not start", with([](auto& o) { o.started = false; }), 2},
        {"the list could not be read", with([](auto& o) { o.list_read = false; }), 2},
        {"no report written", with([](auto& o) { o.report_path.reset(); }), 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(launcher::exit_status(row.outcome), row.status);
    }
}

// An engine that answers every record with an error text that has no space,
// and the marker, but no outcome.
void engine_without_outcome(channel::Queues& queues, channel::Events& events)
{
    for (;;) {
        // The stop event is looked at only after `take` returns, so whoever sets it must also put
        // something on this queue for the loop to end.
        queues.at(channel::start_data_queue)->take();
        if (events.at(channel::stop_event)->is_set())
            return;
        queues.at(channel::progress_queue)->put(std::string("std::bad_alloc"));
        queues.at(channel::progress_queue)->put(std::string(channel::completion_marker));
    }
}

TEST(HeadlessRun, AJobThatEndsInAnUnexpectedErrorExitsTwo)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    // With an empty list the job has no patent to fetch and goes straight to its closing steps,
    // where the clock fails.
    const channel::StartData start{.list_path = tessivar::utf8_of(root / "list.xlsx"), .output_pdf = false};
    // The real engine, whose clock fails once the patents are done, as any unexpected error would.
    const auto failing_clock = [&](channel::Queues& queues, channel::Events& events) {
        // The lambdas hold `root` by reference, so it is declared before them and outlives both
        // runs.
        morlain::receipt(queues, events, [&] {
            morlain::JobEnvironment environment = morlain::current_environment();
            environment.install_root = root.path();
            environment.today = []() -> std::chrono::year_month_day { throw std::bad_alloc(); };
            return environment;
        });
    };

    const struct {
        const char* name;
        launcher::EngineThread::Engine engine;
        const char* progress;
    } cases[] = {
        {"the engine's outcome says no report", failing_clock, "std::bad_alloc\n共 0 筆：成功 0 筆，無法下載 0 筆\n完成\n"},
        {"the engine put no outcome", engine_without_outcome, "std::bad_alloc\n完成\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Started anew for each row, because fetching the captured text below also ends the
        // capture.
        testing::internal::CaptureStderr();
        const int status = launcher::run_headless(start, row.engine);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.progress);
        EXPECT_EQ(status, launcher::exit_not_written);
    }
}

}  // namespace
