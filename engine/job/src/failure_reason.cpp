#include <engine/job/failure_reason.hpp>

#include <engine/fetch/limits.hpp>
#include <engine/job/patent_failure.hpp>

#include <toolkit/errors/error.hpp>
#include <toolkit/package/package_error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

namespace morlain {
namespace {

using channel::FailureKind;
using Miss = SpecificationResult::Miss;

// What a text is told for: a patent's failure of its kind, a PDF not saved, a failed step of the
// job, a list in another format than a workbook.
using ToldFor = std::variant<FailureKind, Miss, JobStep, ListFormat>;

// What the values of a text are.
struct Told {
    long http_status = 0;
    int attempts = 1;
    std::string error_text{};
    std::string file{};
};

// Statuses a busy or maintained GPSS answers for a while, which a later try may pass.
bool temporarily_unavailable(const Told& told)
{
    const long status = told.http_status;
    return status == 429 || status == 502 || status == 503 || status == 504;
}

// A request never made: the job had given up reaching GPSS before this patent.
bool never_asked(const Told& told) { return told.attempts == 0; }

// One text a reader is told. In it, %1 stands for the HTTP status, %2 for the attempts, %3 for
// the error's own words and %4 for the file.
struct Words {
    ToldFor told_for;
    std::string_view text;
    bool (*holds)(const Told& told) = nullptr;  // when given, the row is for the values it accepts only
};

// The caps the texts of page_too_large and file_too_large name.
static_assert(http::max_body_bytes == std::size_t{16} * 1024 * 1024, "page_too_large's text names 16 MiB");
static_assert(http::max_streamed_bytes == std::size_t{512} * 1024 * 1024, "file_too_large's text names 512 MiB");

// Every text a reader is told about a failure; for each, the first row that holds.
constexpr std::array words{
    Words{FailureKind::not_found, "查無此專利（HTTP %1）"},
    Words{FailureKind::http_status, "GPSS 暫時無法服務（HTTP %1，已嘗試 %2 次）", temporarily_unavailable},
    Words{FailureKind::http_status, "GPSS 回應錯誤（HTTP %1）"},
    Words{FailureKind::unreachable, "無法連線到 GPSS，已停止嘗試（請檢查網路或 Proxy 設定）", never_asked},
    Words{FailureKind::unreachable, "無法連線到 GPSS"},
    Words{FailureKind::timeout, "連線逾時"},
    Words{FailureKind::headers_too_large, "GPSS 回應的標頭過大"},
    Words{FailureKind::page_too_large, "網頁超過 16 MiB 上限"},
    Words{FailureKind::file_too_large, "檔案超過 512 MiB 上限"},
    Words{FailureKind::protocol_fault, "GPSS 的回應無法讀取（不符合 HTTP 協定）"},
    Words{FailureKind::tls_failed, "無法與 GPSS 建立安全連線（TLS）"},
    Words{FailureKind::cut_off, "網頁內容不完整"},
    Words{FailureKind::too_slow, "GPSS 回應過慢"},
    Words{FailureKind::unsafe_number, "公開號無法作為資料夾名稱"},
    Words{FailureKind::unsafe_page, "網頁結構過深，無法安全讀取"},
    Words{FailureKind::oversized_page, "網頁元素過多，無法安全讀取"},
    Words{FailureKind::out_of_memory, "記憶體不足，無法處理這筆專利"},
    Words{FailureKind::not_patent_page, "網頁不是專利資料頁（GPSS 網頁格式可能已改變）"},
    Words{FailureKind::stopped, "已停止"},
    Words{FailureKind::other, "處理時發生錯誤：%3"},
    Words{Miss::no_address, "找不到說明書 PDF 的下載網址"},
    Words{Miss::unsafe_name, "說明書 PDF 的檔名無法作為檔案名稱"},
    Words{Miss::download_failed, "下載失敗"},
    Words{JobStep::open_template, "無法開啟報告範本：%4：%3"},
    Words{JobStep::read_list, "無法讀取專利清單：%4：%3"},
    Words{ListFormat::text, "這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿"},
    Words{ListFormat::old_excel, "這是舊版 Excel（.xls）檔或加密的活頁簿，請在 Excel 另存為未加密的 .xlsx 活頁簿"},
    Words{ListFormat::other, "不是 .xlsx 活頁簿（不是 ZIP 檔案），請在 Excel 另存為 .xlsx 活頁簿"},
};

// Follows a text when the reason of an error it was told for comes after it.
constexpr std::string_view reason_separator = "：";

std::string words_for(const ToldFor& told_for, const Told& told)
{
    const auto row = std::ranges::find_if(words, [&](const Words& candidate) {
        return candidate.told_for == told_for && (!candidate.holds || candidate.holds(told));
    });
    if (row == words.end())
        return {};
    return tessivar::package::fill_pattern(
        row->text, {std::to_string(told.http_status), std::to_string(told.attempts), told.error_text, told.file});
}

// Why an error happened: a tessivar::Error's detail, or another exception's text.
std::string detail_of(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tessivar::Error& thrown) {
        return thrown.detail();
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string failure_reason(const channel::PatentFailure& failure)
{
    return words_for(failure.kind,
                     {.http_status = failure.http_status, .attempts = failure.attempts, .error_text = failure.text});
}

std::string specification_reason(const SpecificationResult& result)
{
    if (result.miss == Miss::none)
        return {};
    std::string reason = words_for(result.miss, {});
    if (result.miss == Miss::download_failed && result.error)
        reason += std::string(reason_separator) + failure_reason(patent_failure({}, result.error));
    return reason;
}

std::string list_format_advice(ListFormat format) { return words_for(format, {}); }

std::string job_step_problem(JobStep step, const std::filesystem::path& file, const std::exception_ptr& error)
{
    return words_for(step, {.error_text = detail_of(error), .file = tessivar::utf8_of(file)});
}

}  // namespace morlain
