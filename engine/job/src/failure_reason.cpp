#include <engine/job/failure_reason.hpp>

#include <engine/job/patent_failure.hpp>

#include <string_view>

namespace morlain {
namespace {

// Statuses a busy or maintained GPSS answers for a while, which a later try may pass.
bool temporarily_unavailable(long status) { return status == 429 || status == 502 || status == 503 || status == 504; }

std::string status_reason(const channel::PatentFailure& failure)
{
    const std::string status = "HTTP " + std::to_string(failure.http_status);
    if (temporarily_unavailable(failure.http_status))
        return "GPSS 暫時無法服務（" + status + "，已嘗試 " + std::to_string(failure.attempts) + " 次）";
    return "GPSS 回應錯誤（" + status + "）";
}

}  // namespace

std::string failure_reason(const channel::PatentFailure& failure)
{
    switch (failure.kind) {
    case channel::FailureKind::not_found: return "查無此專利（HTTP " + std::to_string(failure.http_status) + "）";
    case channel::FailureKind::http_status: return status_reason(failure);
    case channel::FailureKind::unreachable: return "無法連線到 GPSS";
    case channel::FailureKind::timeout: return "連線逾時";
    case channel::FailureKind::cut_off: return "網頁內容不完整";
    case channel::FailureKind::unsafe_number: return "公開號無法作為資料夾名稱";
    case channel::FailureKind::unsafe_page: return "網頁結構過深，無法安全讀取";
    case channel::FailureKind::stopped: return "已停止";
    case channel::FailureKind::other: break;
    }
    return "處理時發生錯誤：" + failure.text;
}

std::string specification_reason(const SpecificationResult& result)
{
    switch (result.miss) {
    case SpecificationResult::Miss::none: return {};
    case SpecificationResult::Miss::no_address: return "找不到說明書 PDF 的下載網址";
    case SpecificationResult::Miss::unsafe_name: return "說明書 PDF 的檔名無法作為檔案名稱";
    case SpecificationResult::Miss::download_failed: break;
    }
    std::string reason = "下載失敗";
    try {
        if (result.error)
            std::rethrow_exception(result.error);
    } catch (const std::exception& error) {
        const channel::PatentFailure failure = patent_failure({}, error);
        reason += "：" + failure_reason(failure);
    }
    return reason;
}

}  // namespace morlain
