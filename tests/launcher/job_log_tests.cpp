// The log a job keeps beside its report: every line `parvendo run` printed on its two streams, in
// order, each after its local date and time; a second job's log is named after its report.

#include "full_job.hpp"
#include "job_log_lines.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using full_job::FullJob;
using full_job::Gpss;
using job_log_lines::interleaves;
using job_log_lines::lines_of;
using job_log_lines::local_now;
using job_log_lines::logged_lines;

// Runs two jobs into one report folder against a fixture GPSS server and checks each job's log
// against the output captured from that same run. The times taken just before and after a run
// bound its stamps; logged_lines strips them, and interleaves then accepts the lines of stdout and
// stderr in any merge that keeps each stream's order.
TEST_F(FullJob, EachJobsLogBesideItsReportHoldsEveryLineItPrintedInOrderWithItsTime)
{
    Gpss gpss(offices, support::read_file(root / "drawing.png"));
    gpss.server.patent_page("TWI999999B", {.status = 404, .body = "not found"});
    std::vector<full_job::Patent> patents = offices;
    // Placed second, so that a failure falls between patents that succeed; its 404 page makes the
    // status 1.
    patents.insert(patents.begin() + 1, {"TWI999999B", "/pdf/none.pdf"});
    const std::filesystem::path reports = root / u8"報告";
    std::filesystem::create_directory(reports);
    const struct {
        const char8_t* report;
        const char8_t* log;
    } jobs[] = {{u8"檢索報告.docx", u8"檢索報告 紀錄.txt"}, {u8"檢索報告 (2).docx", u8"檢索報告 (2) 紀錄.txt"}};
    // The first report stays in place, which is what gives the second job its (2).
    for (const auto& job : jobs) {
        SCOPED_TRACE(reinterpret_cast<const char*>(job.log));
        const std::string from = local_now();
        const auto outcome = run(patents, gpss, "--pdf --report-folder '" + reports.string() + "'");
        const std::string to = local_now();

        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_TRUE(outcome.out.ends_with("已寫入檢索報告：" + (reports / job.report).string() + "\n")) << outcome.out;
        const std::vector<std::string> logged = logged_lines(reports / job.log, from, to);
        EXPECT_TRUE(interleaves(logged, lines_of(outcome.out), lines_of(outcome.err)))
            << support::read_file(reports / job.log) << "\n--- out\n" << outcome.out << "\n--- err\n" << outcome.err;
        // interleaves allows any merge of the two streams, so the last line is pinned separately.
        EXPECT_EQ(logged.back(), "已寫入檢索報告：" + (reports / job.report).string());
    }
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告 紀錄.txt"));
}

}  // namespace
