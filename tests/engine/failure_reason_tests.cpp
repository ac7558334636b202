// The reasons and the summary a patent engineer reads, made from the outcome's kinds.

#include <engine/job/failure_reason.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/job/job_summary.hpp>

#include <gtest/gtest.h>

namespace {

using channel::FailureKind;

TEST(FailureReason, SaysWhyInTheUsersWords)
{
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
        {"too slow", {.kind = FailureKind::timeout}, "連線逾時"},
        {"cut off", {.kind = FailureKind::cut_off}, "網頁內容不完整"},
        {"unsafe number", {.kind = FailureKind::unsafe_number}, "公開號無法作為資料夾名稱"},
        {"stopped", {.kind = FailureKind::stopped}, "已停止"},
        {"anything else", {.kind = FailureKind::other, .text = "無法寫入檔案 x"}, "處理時發生錯誤：無法寫入檔案 x"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::failure_reason(row.failure), row.reason);
    }
}

TEST(FailureReason, SaysWhyASpecificationWasNotSaved)
{
    using Miss = morlain::SpecificationResult::Miss;
    const auto failed = [](auto error) {
        return morlain::SpecificationResult{.miss = Miss::download_failed, .error = std::make_exception_ptr(error)};
    };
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
        {"refused", failed(morlain::http::RequestError("x", morlain::http::RequestError::Cause::no_connection)),
         "下載失敗：無法連線到 GPSS"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::specification_reason(row.result), row.reason);
    }
}

TEST(JobSummary, CountsPatentsAndRequestedSpecifications)
{
    channel::JobOutcome outcome{.patents = 5, .succeeded = 3};
    outcome.failures.resize(2);
    EXPECT_EQ(morlain::job_summary(outcome, true), "共 5 筆：成功 3 筆，無法下載 2 筆");
    outcome.missing_pdfs.resize(1);
    EXPECT_EQ(morlain::job_summary(outcome, true), "共 5 筆：成功 3 筆，無法下載 2 筆，說明書 PDF 未下載 1 筆");
    EXPECT_EQ(morlain::job_summary(outcome, false), "共 5 筆：成功 3 筆，無法下載 2 筆");
}

TEST(JobSummary, AStoppedJobCountsThePatentsItNeverBeganApart)
{
    channel::JobOutcome outcome{.stopped = true, .patents = 6, .succeeded = 2};
    outcome.failures = {{.kind = FailureKind::not_found}, {.kind = FailureKind::stopped},
                        {.kind = FailureKind::stopped}, {.kind = FailureKind::stopped}};
    outcome.missing_pdfs.resize(1);
    EXPECT_EQ(morlain::job_summary(outcome, true),
              "共 6 筆：成功 2 筆，無法下載 1 筆，說明書 PDF 未下載 1 筆；已停止，其餘 3 筆未下載");
}

}  // namespace
