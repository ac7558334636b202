// A job the user stops: the patents begun are finished into the report, the rest are listed
// as stopped, and the report, the failure list, the summary and the marker come as usual.

#include "job_harness.hpp"

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>

#include <support/list_file.hpp>
#include <support/report_tables.hpp>

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";
const std::vector<std::string> numbers = {"TWI000001B", "TWI000002B", "TWI000003B", "TWI000004B", "TWI000005B"};

// Five patents served by the fixture server, in a list whose relevance values are R1 to R5.
class StoppableJob {
public:
    StoppableJob()
    {
        job.environment().gpss_origin = server.origin();
        for (const std::string& number : numbers)
            server.patent_page(number, page(number));
        std::vector<support::ListRow> rows;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            rows.push_back({numbers[i], "R" + std::to_string(i + 1)});
        support::write_list(job.root() / "list.xlsx", rows);
        start.list_path = utf8_of(job.root() / "list.xlsx");
    }

    // The first request for the second patent's page asks the job to stop, so the stop comes
    // while that patent is in hand; later jobs get the page alone. With several fetchers, the first
    // patent's page waits for that request, so no fetcher can begin a third patent before the stop.
    void stop_at_second_patent(bool side_by_side)
    {
        fixture::Reply stopping = page(numbers[1]);
        stopping.on_arrival = [this] {
            job.stop_job().set();
            second_asked_.set_value();
        };
        server.on_sequence("GET", fixture::GpssServer::patent_page_target(numbers[1]), {stopping, page(numbers[1])});
        if (!side_by_side)
            return;
        fixture::Reply waiting = page(numbers[0]);
        waiting.on_arrival = [seen = second_asked_.get_future().share()] { seen.wait_for(std::chrono::seconds(30)); };
        server.on_sequence("GET", fixture::GpssServer::patent_page_target(numbers[0]), {waiting, page(numbers[0])});
    }

    fixture::GpssServer server;
    JobHarness job;
    channel::StartData start = engine_test::fresh_start_data();

private:
    static fixture::Reply page(const std::string& number) { return {.body = fixture::sample_patent_page(number)}; }

    std::promise<void> second_asked_;
};

TEST(JobStop, StopWhileTheSecondOfFiveIsInHandKeepsTwoAndListsThreeAsStopped)
{
    const struct {
        const char* name;
        std::int64_t parallel;
    } modes[] = {{"one at a time", 1}, {"two at once", 2}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        StoppableJob stoppable;
        stoppable.start.parallel = mode.parallel;
        stoppable.stop_at_second_patent(mode.parallel > 1);
        JobHarness& job = stoppable.job;

        const std::vector<std::string> messages = job.run(stoppable.start);

        EXPECT_EQ(messages, (std::vector<std::string>{numbers[0], numbers[1],
                                                      "共 5 筆：成功 2 筆，無法下載 0 筆；已停止，其餘 3 筆未下載", marker}));
        EXPECT_EQ(support::report_table_numbers(job.report()), (std::vector<std::string>{numbers[0], numbers[1]}));
        const std::vector<tessivar::excel::CellRow> failure_list = {
            {numbers[2], "R3", "已停止"},
            {numbers[3], "R4", "已停止"},
            {numbers[4], "R5", "已停止"},
        };
        EXPECT_EQ(tessivar::excel::read_first_worksheet(job.root() / u8"檢索報告 無法下載清單.xlsx"), failure_list);

        ASSERT_TRUE(job.outcome());
        const channel::JobOutcome& outcome = *job.outcome();
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.patents, 5u);
        EXPECT_EQ(outcome.succeeded, 2u);
        ASSERT_EQ(outcome.failures.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(outcome.failures[i].kind, channel::FailureKind::stopped);
            EXPECT_EQ(outcome.failures[i].number, numbers[i + 2]);
            EXPECT_EQ(outcome.failures[i].position, i + 2);
        }
        EXPECT_EQ(outcome.report_path, utf8_of(job.report()));
        EXPECT_EQ(job.steps().size(), 4u) << "the patents never begun have no step";
        ASSERT_FALSE(job.steps().empty());
        EXPECT_EQ(job.steps().back(),
                  (channel::JobProgress{.position = 1, .total = 5, .number = numbers[1], .finished = true}));
    }
}

TEST(JobStop, TheJobAfterAStoppedOneRunsWhole)
{
    StoppableJob stoppable;
    stoppable.stop_at_second_patent(false);
    JobHarness& job = stoppable.job;
    job.run(stoppable.start);
    ASSERT_TRUE(job.outcome());
    ASSERT_TRUE(job.outcome()->stopped);

    const std::vector<std::string> messages = job.run(stoppable.start);

    EXPECT_FALSE(job.stop_job().is_set());
    ASSERT_TRUE(job.outcome());
    EXPECT_FALSE(job.outcome()->stopped);
    EXPECT_EQ(job.outcome()->succeeded, 5u);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.end()[-2], "共 5 筆：成功 5 筆，無法下載 0 筆");
    EXPECT_EQ(support::report_table_numbers(job.report(u8"檢索報告 (2).docx")), numbers);
}

}  // namespace
