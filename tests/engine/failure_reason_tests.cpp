// The reasons and the summary a patent engineer reads, made from the outcome's and the errors' kinds.

#include <engine/job/failure_reason.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/job/job_summary.hpp>
#include <engine/job/patent_failure.hpp>

#include <toolkit/errors/error.hpp>
#include <toolkit/excel/excel_error.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/word/error.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using channel::FailureKind;
using tessivar::ErrorKind;

// Every kind the outcome can hold, as failure_kind_name knows them: the values from 0 up, to the
// first that is no kind (named "other" without being other).
std::vector<FailureKind> every_failure_kind()
{
    // The kinds are probed as plain integers, so they must run from 0 without a gap: a kind beyond
    // the first unnamed value would go unchecked.
    std::vector<FailureKind> kinds;
    for (int value = 0;; ++value) {
        const auto kind = static_cast<FailureKind>(value);
        // Both the real kind other and a value that is no kind are named "other", so the first
        // test lets the real one through; without it the loop would stop there and drop whatever
        // kinds follow.
        if (kind != FailureKind::other && channel::failure_kind_name(kind) == "other")
            return kinds;
        kinds.push_back(kind);
    }
}

// Every kind of the toolkit's error: the values from 0 up, to the first without a name.
std::vector<ErrorKind> every_error_kind()
{
    std::vector<ErrorKind> kinds;
    // An empty name ends the loop, so a kind left without a name would hide itself and each kind
    // after it from the test that uses this list.
    for (int value = 0; !tessivar::error_kind_name(static_cast<ErrorKind>(value)).empty(); ++value)
        kinds.push_back(static_cast<ErrorKind>(value));
    return kinds;
}

TEST(FailureReason, SaysWhyInTheUsersWords)
{
    // Fields a row leaves out keep their defaults, and some rows turn on that: unreachable alone
    // reads as a plain connection failure, while attempts set to 0 adds that trying has stopped.
    // Within http_status the number picks the words: 503 and 429 read as a temporary outage with
    // the count of attempts, 500 as an error reply. The last row's "%1 %3" must come out
    // unchanged, not be taken for placeholders to fill.
    const struct {
        const char* name;
        channel::PatentFailure failure;
        const char* reason;
    } cases[] = {
        {"no page", {.kind = FailureKind::not_found, .http_status = 404}, "查無此專利（HTTP 404）"},
        {"maintenance", {.kind = FailureKind::http_status, .http_status = 503, .attempts = 3},
         "GPSS 暫時無法服務（HTTP 503，已嘗試 3 次）"},
        {"throttled", {.kind = FailureKind::http_status, .http_status = 429, .attempts = 1},
         "GPSS 暫時無法服務（HTTP 429，已嘗試 1 次）"},
        {"server fault", {.kind = FailureKind::http_status, .http_status = 500}, "GPSS 回應錯誤（HTTP 500）"},
        {"refused", {.kind = FailureKind::unreachable, .text = "Couldn't connect to server"}, "無法連線到 GPSS"},
        {"never asked, GPSS unreachable before", {.kind = FailureKind::unreachable, .attempts = 0},
         "無法連線到 GPSS，已停止嘗試（請檢查網路或 Proxy 設定）"},
        {"too slow", {.kind = FailureKind::timeout}, "連線逾時"},
        {"headers past their cap", {.kind = FailureKind::headers_too_large}, "GPSS 回應的標頭過大"},
        {"page past its cap", {.kind = FailureKind::page_too_large}, "網頁超過 16 MiB 上限"},
        {"file past its cap", {.kind = FailureKind::file_too_large}, "檔案超過 512 MiB 上限"},
        {"no HTTP", {.kind = FailureKind::protocol_fault}, "GPSS 的回應無法讀取（不符合 HTTP 協定）"},
        {"TLS", {.kind = FailureKind::tls_failed}, "無法與 GPSS 建立安全連線（TLS）"},
        {"cut off", {.kind = FailureKind::cut_off}, "網頁內容不完整"},
        {"trickled until given up", {.kind = FailureKind::too_slow}, "GPSS 回應過慢"},
        {"unsafe number", {.kind = FailureKind::unsafe_number}, "公開號無法作為資料夾名稱"},
        {"unsafe page", {.kind = FailureKind::unsafe_page}, "網頁結構過深，無法安全讀取"},
        {"oversized page", {.kind = FailureKind::oversized_page}, "網頁元素過多，無法安全讀取"},
        {"out of memory", {.kind = FailureKind::out_of_memory, .text = "std::bad_alloc"}, "記憶體不足，無法處理這筆專利"},
        {"not a patent's page", {.kind = FailureKind::not_patent_page}, "網頁不是專利資料頁（GPSS 網頁格式可能已改變）"},
        {"stopped", {.kind = FailureKind::stopped}, "已停止"},
        {"anything else", {.kind = FailureKind::other, .text = "無法寫入檔案 x"}, "處理時發生錯誤：無法寫入檔案 x"},
        {"a text holding a percent sign", {.kind = FailureKind::other, .text = "%1 %3"}, "處理時發生錯誤：%1 %3"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::failure_reason(row.failure), row.reason);
    }
    // The table is checked against the enumeration as well, so a kind added there and missing
    // above fails here, even though each existing row still passes.
    for (const FailureKind kind : every_failure_kind()) {
        SCOPED_TRACE(channel::failure_kind_name(kind));
        EXPECT_TRUE(std::ranges::any_of(cases, [&](const auto& row) { return row.failure.kind == kind; }))
            << "no case of this kind above";
        EXPECT_NE(morlain::failure_reason({.kind = kind}), "") << "no words for this kind";
    }
}

// Every kind of error a patent can fail with reaches its user as the words of its own kind: a kind
// added without words, or without a row here, fails.
TEST(FailureReason, EveryKindOfErrorHasItsWords)
{
    // The mapping is not one to one: http_status and page_status both carry 404 here, yet the
    // first becomes a general error reply and the second a patent not found. Kinds without words
    // of their own, such as names_taken, are reported as other, where the error's message "x"
    // follows the prefix.
    const struct {
        ErrorKind kind;
        tessivar::ErrorFacts facts;
        FailureKind reported_as;
        const char* reason;
    } cases[] = {
        {ErrorKind::no_connection, {}, FailureKind::unreachable, "無法連線到 GPSS"},
        {ErrorKind::timed_out, {}, FailureKind::timeout, "連線逾時"},
        {ErrorKind::request_failed, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::headers_too_large, {}, FailureKind::headers_too_large, "GPSS 回應的標頭過大"},
        {ErrorKind::body_too_large, {}, FailureKind::page_too_large, "網頁超過 16 MiB 上限"},
        {ErrorKind::stream_too_large, {}, FailureKind::file_too_large, "檔案超過 512 MiB 上限"},
        {ErrorKind::protocol_fault, {}, FailureKind::protocol_fault, "GPSS 的回應無法讀取（不符合 HTTP 協定）"},
        {ErrorKind::tls_failed, {}, FailureKind::tls_failed, "無法與 GPSS 建立安全連線（TLS）"},
        {ErrorKind::http_status, {.http_status = 404}, FailureKind::http_status, "GPSS 回應錯誤（HTTP 404）"},
        {ErrorKind::page_status, {.http_status = 404}, FailureKind::not_found, "查無此專利（HTTP 404）"},
        {ErrorKind::body_cut_off, {.attempts = 3}, FailureKind::cut_off, "網頁內容不完整"},
        {ErrorKind::too_slow, {}, FailureKind::too_slow, "GPSS 回應過慢"},
        {ErrorKind::unsafe_page, {}, FailureKind::unsafe_page, "網頁結構過深，無法安全讀取"},
        {ErrorKind::oversized_page, {}, FailureKind::oversized_page, "網頁元素過多，無法安全讀取"},
        {ErrorKind::not_patent_page, {}, FailureKind::not_patent_page, "網頁不是專利資料頁（GPSS 網頁格式可能已改變）"},
        {ErrorKind::unsafe_name, {.detail = "不可為空"}, FailureKind::unsafe_number, "公開號無法作為資料夾名稱"},
        {ErrorKind::file_failed, {.path = "/r/x", .detail = "y"}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::names_taken, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::package_failed, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::document_failed, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::workbook_failed, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::bad_start_data, {}, FailureKind::other, "處理時發生錯誤：x"},
        {ErrorKind::bad_command_line, {}, FailureKind::other, "處理時發生錯誤：x"},
    };
    // Looping over the kinds instead of the rows is what makes a missing row fail; a loop over the
    // table would pass over a new kind in silence.
    for (const ErrorKind kind : every_error_kind()) {
        SCOPED_TRACE(tessivar::error_kind_name(kind));
        const auto row = std::ranges::find_if(cases, [&](const auto& candidate) { return candidate.kind == kind; });
        // A fatal check, because the row is dereferenced below and the end iterator must not be.
        // It also ends the test, so later kinds are not looked at in the same run.
        ASSERT_NE(row, std::ranges::end(cases)) << "no words decided for this kind";
        // The error goes through two steps: patent_failure sorts it into a FailureKind, then
        // failure_reason words that failure. Both results are compared, so a mismatch shows which
        // step changed.
        const channel::PatentFailure failure =
            morlain::patent_failure("TWI1B", std::make_exception_ptr(tessivar::Error(kind, "x", row->facts)));
        EXPECT_EQ(failure.kind, row->reported_as);
        EXPECT_EQ(morlain::failure_reason(failure), row->reason);
    }
}

TEST(FailureReason, SaysWhyASpecificationWasNotSaved)
{
    using Miss = morlain::SpecificationResult::Miss;
    // The error is taken by value with its own type because make_exception_ptr copies by static
    // type; a parameter of a base class would keep only the base part.
    const auto failed = [](auto error) {
        return morlain::SpecificationResult{.miss = Miss::download_failed, .error = std::make_exception_ptr(error)};
    };
    // A download's error gets the words of its kind after "下載失敗：", so a 404 here reads as an error
    // reply, not as a patent not found. BodyReadError without a kind reads as cut off, and with
    // too_slow as a slow reply. A failed download with a null error gives the prefix alone,
    // without the colon, and a saved file gives an empty string.
    const struct {
        const char* name;
        morlain::SpecificationResult result;
        const char* reason;
    } cases[] = {
        {"saved", {.saved = "/r/x.pdf"}, ""},
        {"no address", {.miss = Miss::no_address}, "找不到說明書 PDF 的下載網址"},
        {"unsafe name", {.miss = Miss::unsafe_name}, "說明書 PDF 的檔名無法作為檔案名稱"},
        {"status", failed(morlain::http::HttpStatusError(404, "u")), "下載失敗：GPSS 回應錯誤（HTTP 404）"},
        {"cut off", failed(morlain::http::BodyReadError("x")), "下載失敗：網頁內容不完整"},
        {"trickled", failed(morlain::http::BodyReadError("x", 1, ErrorKind::too_slow)), "下載失敗：GPSS 回應過慢"},
        {"refused", failed(morlain::http::RequestError("x", ErrorKind::no_connection)), "下載失敗：無法連線到 GPSS"},
        {"past its cap", failed(morlain::http::RequestError("x", ErrorKind::stream_too_large)),
         "下載失敗：檔案超過 512 MiB 上限"},
        {"no error told", {.miss = Miss::download_failed}, "下載失敗"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::specification_reason(row.result), row.reason);
    }
}

TEST(FailureReason, AJobStepThatFailedNamesItsFileAndWhy)
{
    using morlain::JobStep;
    const std::filesystem::path file = tessivar::path_from_utf8("/根/清單.xlsx");
    // The file as messages name it, with the system's own separators.
    const std::string named = tessivar::utf8_of(file);
    // The file must appear once in each problem. The ExcelError's message already holds the path,
    // so only its separate reason may follow the file; the other two errors give no separate
    // reason, so their whole messages are used.
    const struct {
        const char* name;
        JobStep step;
        std::exception_ptr error;
        std::string problem;
    } cases[] = {
        {"an unreadable list, whose error names the file again",
         JobStep::read_list,
         std::make_exception_ptr(tessivar::ExcelError("無法讀取試算表 " + named + "：不是 ZIP 檔案", file, "不是 ZIP 檔案")),
         "無法讀取專利清單：" + named + "：不是 ZIP 檔案"},
        {"an unopenable template, whose error gave no reason apart",
         JobStep::open_template,
         std::make_exception_ptr(tessivar::DocxError("缺少 word/document.xml")),
         "無法開啟報告範本：" + named + "：缺少 word/document.xml"},
        {"another exception", JobStep::read_list, std::make_exception_ptr(std::runtime_error("x")),
         "無法讀取專利清單：" + named + "：x"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::job_step_problem(row.step, file, row.error), row.problem);
    }
}

TEST(JobSummary, CountsPatentsAndRequestedSpecifications)
{
    channel::JobOutcome outcome{.patents = 5, .succeeded = 3};
    // Default-made failures are enough, since the summary needs only their number here: 3
    // succeeded and 2 failed make up the 5.
    outcome.failures.resize(2);
    EXPECT_EQ(morlain::job_summary(outcome, true), "共 5 筆：成功 3 筆，無法下載 2 筆");
    outcome.missing_pdfs.resize(1);
    EXPECT_EQ(morlain::job_summary(outcome, true), "共 5 筆：成功 3 筆，無法下載 2 筆，說明書 PDF 未下載 1 筆");
    // With false the missing PDF goes unmentioned, though the outcome is the same as above.
    EXPECT_EQ(morlain::job_summary(outcome, false), "共 5 筆：成功 3 筆，無法下載 2 筆");
}

TEST(JobSummary, AStoppedJobCountsThePatentsItNeverBeganApart)
{
    channel::JobOutcome outcome{.stopped = true, .patents = 6, .succeeded = 2};
    // The one not_found counts as not downloaded and the three stopped as never begun, so 2 + 1 +
    // 3 make up the 6 patents. Taking the size of the list would report 4 failures instead of 1.
    outcome.failures = {{.kind = FailureKind::not_found}, {.kind = FailureKind::stopped},
                        {.kind = FailureKind::stopped}, {.kind = FailureKind::stopped}};
    outcome.missing_pdfs.resize(1);
    EXPECT_EQ(morlain::job_summary(outcome, true),
              "共 6 筆：成功 2 筆，無法下載 1 筆，說明書 PDF 未下載 1 筆；已停止，其餘 3 筆未下載");
}

}  // namespace
