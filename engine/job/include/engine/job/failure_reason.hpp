#pragma once
// Why a patent or its PDF did not arrive, in words a patent engineer reads:
// short Traditional Chinese reasons made from the failure's kind, never from
// the network library's English text.

#include <engine/store/specification_pdf.hpp>

#include <channel/job_outcome.hpp>

#include <string>

namespace morlain {

// The reason `failure` gives, e.g. "查無此專利（HTTP 404）" or "GPSS 暫時無法服務（HTTP 503，已嘗試 3 次）".
std::string failure_reason(const channel::PatentFailure& failure);

// Why the PDF of `result` was not saved, e.g. "找不到說明書 PDF 的下載網址"; "" when it was saved.
std::string specification_reason(const SpecificationResult& result);

}  // namespace morlain
