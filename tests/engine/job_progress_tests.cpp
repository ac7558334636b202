// Where a job is, as the engine puts it on "job_progress": each patent starting and ended,
// in list order, one patent after another or several fetched at once alike.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using channel::JobProgress;
using engine_test::JobHarness;

// With three fetches at once the replies may come in any order, yet the steps must be the same as
// for one at a time. A failed patent ends with finished set as well; only the outcome tells it
// from a success.
TEST(JobProgress, EachPatentStartsAndEndsInListOrderThroughOrFailed)
{
    const struct {
        const char* name;
        std::int64_t parallel;
    } modes[] = {{"one at a time", 1}, {"three at once", 3}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Server and harness are new for each mode, so the second run meets no report left by the
        // first.
        fixture::GpssServer server;
        engine_test::serve_pages(server, {"TWI111111B", "TWI333333B"});
        server.patent_page("TWI222222B", {.status = 404, .body = "not found"});
        JobHarness job;
        job.environment().gpss_origin = server.origin();
        // The second number is written with spaces, and the steps must carry it without them.
        auto start = job.listing({"TWI111111B", " TWI 222222B", "TWI333333B"});
        start.parallel = mode.parallel;

        job.run(start);

        // Two steps for each of the three patents, with positions counted from 0. Comparing whole
        // vectors also catches steps that are extra or out of order.
        EXPECT_EQ(job.steps(), (std::vector<JobProgress>{
                                   {.position = 0, .total = 3, .number = "TWI111111B", .finished = false},
                                   {.position = 0, .total = 3, .number = "TWI111111B", .finished = true},
                                   {.position = 1, .total = 3, .number = "TWI222222B", .finished = false},
                                   {.position = 1, .total = 3, .number = "TWI222222B", .finished = true},
                                   {.position = 2, .total = 3, .number = "TWI333333B", .finished = false},
                                   {.position = 2, .total = 3, .number = "TWI333333B", .finished = true},
                               }));
        ASSERT_TRUE(job.outcome());
        EXPECT_EQ(job.outcome()->succeeded, 2u);
        EXPECT_FALSE(job.outcome()->stopped);
    }
}

// The list is good and names a patent, but the template doesn't exist and is opened first, so the
// job ends before any patent starts.
TEST(JobProgress, AJobThatNeverReachesItsListPutsNone)
{
    JobHarness job;
    auto start = job.listing({"TWI111111B"});
    start.template_path = engine_test::utf8_of(job.root() / "missing.docx");
    job.run(start);
    EXPECT_TRUE(job.steps().empty());
}

}  // namespace
