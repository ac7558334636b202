#pragma once
// The job's last message before its completion marker: how many patents went through.

#include <channel/job_outcome.hpp>

#include <string>

namespace morlain {

// "共 N 筆：成功 S 筆，無法下載 F 筆", with "，說明書 PDF 未下載 P 筆" when PDFs were
// requested and P of them were not saved, and "；已停止，其餘 R 筆未下載" when the job
// was stopped before R of its patents; those R count in N but not in F.
std::string job_summary(const channel::JobOutcome& outcome, bool pdfs_requested);

}  // namespace morlain
