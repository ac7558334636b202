/*
 * Runs the engine's receive loop on a thread of its own and talks to it only through queues and
 * events. A test puts start records on one queue and reads progress messages from another until it
 * has seen a completion marker for each job. Stop events are set before a record is submitted,
 * since the engine may take the record at once. All files land in a temporary folder that
 * `PARVENDO_HOME` names.
 */
#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <engine/job/receipt.hpp>

#include <support/environment.hpp>
#include <support/list_file.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using engine_test::fresh_start_data;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";
const std::string nothing_done = "共 0 筆：成功 0 筆，無法下載 0 筆";

// The engine on its worker thread over a fresh channel, in a private install root.
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list must exist before a test submits a job that reads it. An empty list gives a
        // full job, report included, without any request to a server.
        support::write_list(root / "empty.xlsx", {});
        worker = std::thread([this] { morlain::receipt(queues, events); });
    }

    void TearDown() override
    {
        // A test may have joined the thread already. Otherwise it has to be shut down and joined
        // here, because destroying a joinable `std::thread` ends the whole program.
        if (worker.joinable()) {
            channel::signal_shutdown(queues, events);
            worker.join();
        }
    }

    void submit(const channel::StartData& start) { queues.at(channel::start_data_queue)->put(channel::to_record(start)); }

    channel::StartData empty_list_job() const
    {
        auto start = fresh_start_data();
        start.list_path = utf8_of(root / "empty.xlsx");
        return start;
    }

    // Takes messages until `count` completion markers have come.
    std::vector<std::string> messages_of_jobs(int count)
    {
        std::vector<std::string> messages;
        while (count > 0) {
            messages.push_back(channel::text_form(queues.at(channel::progress_queue)->take()));
            // The comparison adds one for a marker and zero for other messages, so the loop ends
            // right after the last marker it waits for.
            count -= messages.back() == marker;
        }
        return messages;
    }

    // Order matters: the folder comes first, the setting needs its path, and the queues and events
    // must outlive the worker that uses them.
    support::TempDir root;
    const support::EnvironmentSetting home{"PARVENDO_HOME", utf8_of(root.path()).c_str()};
    channel::Queues queues = channel::make_queues();
    channel::Events events = channel::make_events();
    std::thread worker;
};

TEST_F(Engine, RecordTakenWhileStopIsRequestedEndsTheEngineWithoutAMessage)
{
    // Set before the record is submitted, so the engine finds the request when it takes the
    // record.
    events.at(channel::stop_event)->set();
    submit(empty_list_job());
    // Returns only if the engine has ended by itself, and leaves `TearDown` nothing to join.
    worker.join();
    EXPECT_TRUE(queues.at(channel::progress_queue)->empty());
    EXPECT_FALSE(events.at(channel::job_running_event)->is_set());
}

TEST_F(Engine, RecordsQueuedOneBehindTheOtherRunAsTwoJobs)
{
    submit(empty_list_job());
    submit(empty_list_job());
    EXPECT_EQ(messages_of_jobs(2), (std::vector<std::string>{nothing_done, marker, nothing_done, marker}));
    EXPECT_TRUE(std::filesystem::exists(root / u8"檢索報告.docx"));
    // The second job doesn't overwrite the first one's report but takes the next free name.
    EXPECT_TRUE(std::filesystem::exists(root / u8"檢索報告 (2).docx"));
}

TEST_F(Engine, GoesOnWaitingAfterAJobThatCouldNotStart)
{
    std::ofstream(root / "broken.docx") << "not a document";
    auto broken = empty_list_job();
    broken.template_path = utf8_of(root / "broken.docx");
    submit(broken);
    // A plain string in place of a record must end as a reported failure with its own marker, not
    // end the loop.
    queues.at(channel::start_data_queue)->put(std::string("not a record"));
    submit(empty_list_job());

    const auto messages = messages_of_jobs(3);
    // Two failed starts give a reason and a marker each, and the good job a summary and a marker:
    // 6 messages.
    ASSERT_EQ(messages.size(), 6u) << "a job that never started has no summary";
    EXPECT_TRUE(messages[0].starts_with("無法開啟報告範本："));
    EXPECT_TRUE(messages[2].starts_with("無法開始檢索："));
    EXPECT_EQ(messages[4], nothing_done);
    EXPECT_EQ(messages[5], marker);
    // The first job's log holds the report's first name, so the report that follows takes the next.
    EXPECT_TRUE(std::filesystem::exists(root / u8"檢索報告 紀錄.txt"));
    EXPECT_TRUE(std::filesystem::exists(root / u8"檢索報告 (2).docx"));
}

TEST_F(Engine, AStopAskedForWhileNoJobRanDoesNotStopTheNextJob)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI111111B"});
    const support::EnvironmentSetting origin("PARVENDO_GPSS_ORIGIN", server.origin().c_str());
    support::write_list(root / "one.xlsx", {{"TWI111111B", "X"}});
    auto start = fresh_start_data();
    start.list_path = utf8_of(root / "one.xlsx");

    // This request comes before the job exists, so the job must clear it and run to its end.
    events.at(channel::stop_job_event)->set();
    submit(start);
    const auto messages = messages_of_jobs(1);

    EXPECT_EQ(messages, (std::vector<std::string>{"TWI111111B", "共 1 筆：成功 1 筆，無法下載 0 筆", marker}));
    EXPECT_FALSE(events.at(channel::stop_job_event)->is_set());
}

}  // namespace
