// The outcome a job puts before its completion marker: what went through,
// what failed and why, and where the report went.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/fetch/errors.hpp>
#include <engine/job/patent_failure.hpp>

#include <support/files.hpp>
#include <support/list_file.hpp>

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>

namespace {

using channel::FailureKind;
using engine_test::fresh_start_data;
using engine_test::JobHarness;
using engine_test::utf8_of;

// Gives each test its own job root and its own server, with the job's origin already pointed at
// that server. A test that wants another origin sets it again before it runs the job.
class JobOutcome : public ::testing::Test {
protected:
    JobOutcome() { job.environment().gpss_origin = server.origin(); }

    channel::StartData list_of(const std::vector<std::string>& numbers) const { return job.listing(numbers); }

    // EXPECT_TRUE is used because the ASSERT macros return without a value and so can't stand in a
    // function that returns one. The reference points into the harness, whose next run resets the
    // outcome, so fetch it again after each run.
    const channel::JobOutcome& outcome() const
    {
        EXPECT_TRUE(job.outcome().has_value());
        return *job.outcome();
    }

    // Declared before the job, because members are built in this order and destroyed in reverse:
    // the constructor needs both, and the server outlives the harness that asks it.
    fixture::GpssServer server;
    JobHarness job;
};

// Each of the five numbers ends differently, so one run covers the success count and four kinds of
// failure: 1 succeeded and 4 failed make the 5 patents.
TEST_F(JobOutcome, CountsEveryPatentAndTellsWhyEachFailed)
{
    engine_test::serve_pages(server, {"TWI111111B"});
    server.patent_page("TWI222222B", {.status = 404, .body = "not found"});
    server.patent_page("TWI333333B", {.status = 503, .body = "maintenance"});
    // The page breaks off on its way. The failure is then in reading the body, not in a status, so
    // the expected row has cut_off with http_status 0.
    server.patent_page("TWI444444B", {.body = fixture::sample_patent_page("TWI444444B"), .cut_after = 100});

    job.run(list_of({"TWI111111B", "TWI222222B", "TWI333333B", "TWI444444B", "a/b"}));

    const channel::JobOutcome& result = outcome();
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.list_read);
    EXPECT_EQ(result.patents, 5u);
    EXPECT_EQ(result.succeeded, 1u);
    EXPECT_EQ(result.report_path, utf8_of(job.report()));
    EXPECT_EQ(result.problem, "");
    // Positions count from 0 over the whole list, successes included: TWI111111B holds 0, so the
    // first failure stands at 1 and "a/b", the fifth number, at 4.
    const struct {
        const char* number;
        std::size_t position;
        FailureKind kind;
        long http_status;
    } expected[] = {
        {"TWI222222B", 1, FailureKind::not_found, 404},
        {"TWI333333B", 2, FailureKind::http_status, 503},
        {"TWI444444B", 3, FailureKind::cut_off, 0},
        {"a/b", 4, FailureKind::unsafe_number, 0},
    };
    // Must be an ASSERT, since the loop below indexes failures up to the size of the expected
    // table and would run past the end of a shorter vector.
    ASSERT_EQ(result.failures.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].number);
        EXPECT_EQ(result.failures[i].number, expected[i].number);
        EXPECT_EQ(result.failures[i].position, expected[i].position);
        // Compared by name, so that a mismatch shows which kinds differ in words and not as bare
        // enum values.
        EXPECT_EQ(channel::failure_kind_name(result.failures[i].kind), channel::failure_kind_name(expected[i].kind));
        EXPECT_EQ(result.failures[i].http_status, expected[i].http_status);
        // Only the presence of a text is checked here; PatentFailure.EachErrorHasItsKind compares
        // the wording for errors built by hand.
        EXPECT_FALSE(result.failures[i].text.empty());
    }
}

TEST_F(JobOutcome, GpssThatDoesNotAnswerIsUnreachable)
{
    // Replaces the origin set by the fixture with a local port on which no server is expected to
    // listen, so the connection itself fails and no status ever arrives.
    job.environment().gpss_origin = "http://127.0.0.1:9";
    job.run(list_of({"TWI111111B"}));
    ASSERT_EQ(outcome().failures.size(), 1u);
    EXPECT_EQ(outcome().failures[0].kind, FailureKind::unreachable);
}

// A missing PDF doesn't fail its patent: the patent counts as succeeded, and the PDF is listed
// apart in missing_pdfs with its own reason.
TEST_F(JobOutcome, RequestedSpecificationThatIsNotSavedIsListedWithItsReason)
{
    // The page names the patent but holds no link at all, so there is no download address for the
    // specification to be found.
    server.patent_page("TWI111111B", {.body = "<html><body><span>GPSS</span> <span>TWI111111B</span></body></html>"});
    auto start = list_of({"TWI111111B"});
    start.output_pdf = true;

    job.run(start);
    EXPECT_EQ(outcome().succeeded, 1u);
    ASSERT_EQ(outcome().missing_pdfs.size(), 1u);
    EXPECT_EQ(outcome().missing_pdfs[0].number, "TWI111111B");
    EXPECT_EQ(outcome().missing_pdfs[0].text, "找不到說明書 PDF 的下載網址");
}

// Three jobs run in one harness, each getting further than the one before: the first ends at its
// template, the second at its list, the third at the date. The flags started and list_read tell
// these stages apart.
TEST_F(JobOutcome, JobsWithoutAReportSayWhy)
{
    support::write_file(job.root() / "broken.docx", "not a document");
    // The list is empty but readable, which leaves the template as the only thing that can end
    // this job.
    auto broken_template = list_of({});
    broken_template.template_path = utf8_of(job.root() / "broken.docx");
    job.run(broken_template);
    EXPECT_FALSE(outcome().started);
    EXPECT_FALSE(outcome().report_path);
    EXPECT_TRUE(outcome().problem.starts_with("無法開啟報告範本：")) << outcome().problem;

    // The content is plain text, which is why the expected reason speaks of a CSV text file
    // although the name ends in .xlsx.
    support::write_file(job.root() / "broken.xlsx", "not a spreadsheet");
    auto broken_list = fresh_start_data();
    broken_list.list_path = utf8_of(job.root() / "broken.xlsx");
    job.run(broken_list);
    EXPECT_TRUE(outcome().started);
    EXPECT_FALSE(outcome().list_read);
    EXPECT_FALSE(outcome().report_path) << "a job that reaches no patent writes no report";
    EXPECT_FALSE(std::filesystem::exists(job.report()));
    EXPECT_EQ(outcome().problem, "無法讀取專利清單：" + utf8_of(job.root() / "broken.xlsx") +
                                     "：這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿");

    // Throws from within the job, after the list was read. The job must catch it and still put an
    // outcome, with the exception's own text as the problem. The text is taken from what() because
    // the standard leaves its wording to the library. The environment keeps this function, so a
    // job added after it would fail too.
    job.environment().today = []() -> std::chrono::year_month_day { throw std::bad_alloc(); };
    job.run(list_of({}));
    EXPECT_TRUE(outcome().started);
    EXPECT_FALSE(outcome().report_path);
    EXPECT_EQ(outcome().problem, std::bad_alloc().what());
}

// Hands hand-built exceptions straight to patent_failure, so kinds that are hard to provoke over a
// connection, such as a TLS failure, are covered without a server.
TEST(PatentFailure, EachErrorHasItsKind)
{
    using morlain::http::HttpStatusError;
    using morlain::http::RequestError;
    using tessivar::ErrorKind;
    // The same status can give different kinds: a 404 built by page_not_ok means the patent was
    // not found, while a 404 built directly is a plain http_status failure. A RequestError without
    // an ErrorKind falls to other. The defaults, status 0 and one attempt, stand for errors that
    // carry neither, so a row spells these out only where they differ.
    const struct {
        const char* name;
        std::exception_ptr error;
        FailureKind kind;
        const char* text;
        long http_status = 0;
        int attempts = 1;
    } cases[] = {
        {"page 404", std::make_exception_ptr(HttpStatusError::page_not_ok(404, "u")), FailureKind::not_found,
         "HTTP 404：u", 404},
        {"page 500", std::make_exception_ptr(HttpStatusError::page_not_ok(500, "u")), FailureKind::http_status,
         "HTTP 500：u", 500},
        {"page 503 three times", std::make_exception_ptr(HttpStatusError::page_not_ok(503, "u", 3)),
         FailureKind::http_status, "HTTP 503：u", 503, 3},
        {"later 404", std::make_exception_ptr(HttpStatusError(404, "u")), FailureKind::http_status,
         "404 Client Error: Not Found for url: u", 404},
        {"no connection", std::make_exception_ptr(RequestError("x", ErrorKind::no_connection, 3)),
         FailureKind::unreachable, "x", 0, 3},
        {"time-out", std::make_exception_ptr(RequestError("x", ErrorKind::timed_out)), FailureKind::timeout, "x"},
        {"a refused option", std::make_exception_ptr(RequestError("x")), FailureKind::other, "x"},
        {"TLS", std::make_exception_ptr(RequestError("x", ErrorKind::tls_failed)), FailureKind::tls_failed, "x"},
        {"body cut", std::make_exception_ptr(morlain::http::BodyReadError("x", 2)), FailureKind::cut_off, "x", 0, 2},
        {"unsafe number", std::make_exception_ptr(tessivar::Error(ErrorKind::unsafe_name, "x")),
         FailureKind::unsafe_number, "x"},
        {"no memory", std::make_exception_ptr(std::bad_alloc()), FailureKind::out_of_memory, std::bad_alloc().what()},
        {"anything else", std::make_exception_ptr(std::runtime_error("x")), FailureKind::other, "x"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const channel::PatentFailure failure = morlain::patent_failure("TWI1B", row.error);
        EXPECT_EQ(failure.number, "TWI1B");
        EXPECT_EQ(failure.kind, row.kind);
        EXPECT_EQ(failure.text, row.text);
        EXPECT_EQ(failure.http_status, row.http_status);
        EXPECT_EQ(failure.attempts, row.attempts);
    }
}

}  // namespace
