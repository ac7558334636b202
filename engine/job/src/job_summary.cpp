/*
 * Builds the one-line Chinese tally of a job's outcome, adding missing PDFs and stopped patents
 * only when they apply.
 */
#include <engine/job/job_summary.hpp>

#include <engine/job/progress_messages.hpp>

namespace morlain {

std::string job_summary(const channel::JobOutcome& outcome, bool pdfs_requested)
{
    // Stopped patents are in failures too, so they are taken off the failed figure: 5 failures
    // with 2 stopped read as 3.
    const std::size_t stopped = channel::stopped_count(outcome);
    std::string summary = "共 " + std::to_string(outcome.patents) + " 筆：成功 " + std::to_string(outcome.succeeded) +
                          " 筆，無法下載 " + std::to_string(outcome.failures.size() - stopped) + " 筆";
    if (pdfs_requested && !outcome.missing_pdfs.empty())
        summary += "，說明書 PDF 未下載 " + std::to_string(outcome.missing_pdfs.size()) + " 筆";
    if (outcome.stopped)
        summary += std::string(progress::stopped_prefix) + std::to_string(stopped) + std::string(progress::stopped_suffix);
    return summary;
}

}  // namespace morlain
