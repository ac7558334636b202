#pragma once
// Why a patent, its PDF or a step of the whole job did not come through, in words a patent
// engineer reads: short Traditional Chinese texts made in one table from the failure's kind,
// never from the network library's English text or an error's type.

#include <engine/download/specification_pdf.hpp>
#include <engine/job/list_format.hpp>

#include <channel/job_outcome.hpp>

#include <exception>
#include <filesystem>
#include <string>

namespace morlain {

// A step whose failure the whole job reports.
enum class JobStep {
    open_template,  // the report's template, without which the job does not start
    read_list,      // the list of publication numbers, without which the job writes no report
};

// The reason `failure` gives, e.g. "查無此專利（HTTP 404）" or "GPSS 暫時無法服務（HTTP 503，已嘗試 3 次）".
std::string failure_reason(const channel::PatentFailure& failure);

// Why the PDF of `result` was not saved, e.g. "找不到說明書 PDF 的下載網址"; "" when it was saved.
std::string specification_reason(const SpecificationResult& result);

// What a list of `format` is and how to mend it, e.g. "這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿";
// "" for a ZIP archive or a file that could not be read, whose reader's reason stands.
std::string list_format_advice(ListFormat format);

// What the job tells when `step` failed on `file` with `error`, e.g. "無法讀取專利清單：<file>：<why>".
// The why is a tessivar::Error's detail, which does not name the file again, or another exception's text.
std::string job_step_problem(JobStep step, const std::filesystem::path& file, const std::exception_ptr& error);

}  // namespace morlain
