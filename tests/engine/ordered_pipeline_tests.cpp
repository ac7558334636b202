// Work done beside other work, handed back in list order.

#include <engine/job/ordered_pipeline.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// All 24 keys differ, so no position has to wait for another of its key. The sleep runs from 8 ms
// for positions 0, 4, 8 down to 2 ms for 3, 7, 11, which makes results ready out of order.
TEST(OrderedPipeline, HandsResultsBackInOrderWithAtMostTheWindowAtWork)
{
    std::atomic<int> at_work = 0;
    std::atomic<int> most_at_work = 0;
    std::vector<std::string> keys;
    for (int i = 0; i < 24; ++i)
        keys.push_back("N" + std::to_string(i));
    morlain::OrderedPipeline<int, int> pipeline(keys, 4, 8, [&](std::size_t position, int&) {
        const int now = ++at_work;
        // Raises the maximum without a lock. A failed exchange loads the current value into
        // `seen`, and the loop stops once `now` is no longer larger.
        for (int seen = most_at_work; now > seen && !most_at_work.compare_exchange_weak(seen, now);)
            ;
        // Later positions finish first, so order comes from the pipeline, not from the timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(8 - static_cast<int>(position % 4) * 2));
        --at_work;
        return static_cast<int>(position) * 10;
    });
    for (std::size_t position = 0; position < keys.size(); ++position) {
        auto outcome = pipeline.take(position);
        ASSERT_TRUE(outcome.result);
        EXPECT_EQ(*outcome.result, static_cast<int>(position) * 10);
        // Each position is taken first and finished afterwards, in list order.
        pipeline.finish(position);
    }
    EXPECT_LE(most_at_work, 4);
    // Without this check a pipeline that ran one position at a time would pass too.
    EXPECT_GT(most_at_work, 1);
}

TEST(OrderedPipeline, NeverWorksOnTwoPositionsOfOneKeyAtOnceAndPassesErrorsOn)
{
    // A stands at positions 0, 1 and 3 and B at 2 and 5, so the workers meet repeated keys both
    // side by side and further apart.
    const std::vector<std::string> keys = {"A", "A", "B", "A", "C", "B"};
    std::mutex mutex;
    std::multiset<std::string> keys_at_work;
    bool overlap = false;
    morlain::OrderedPipeline<std::string, int> pipeline(keys, 4, 8, [&](std::size_t position, int&) {
        {
            std::lock_guard lock(mutex);
            // Looks before inserting its own key, under the same lock, so any entry found belongs
            // to another position still at work.
            overlap |= keys_at_work.count(keys[position]) > 0;
            keys_at_work.insert(keys[position]);
        }
        std::this_thread::sleep_for(5ms);
        {
            std::lock_guard lock(mutex);
            // Erasing through the iterator removes one entry. Erasing by key would remove all
            // equal ones and could hide an overlap.
            keys_at_work.erase(keys_at_work.find(keys[position]));
        }
        // Thrown after the key was taken out, so the failed B is not still counted when position 5
        // works on B.
        if (position == 2)
            throw std::runtime_error("page 2 failed");
        return keys[position];
    });
    for (std::size_t position = 0; position < keys.size(); ++position) {
        auto outcome = pipeline.take(position);
        if (position == 2) {
            // The error travels in the outcome and take itself does not throw. The failed position
            // is finished like the others, and the later ones still give results.
            EXPECT_FALSE(outcome.result);
            EXPECT_THROW(std::rethrow_exception(outcome.error), std::runtime_error);
        } else {
            EXPECT_EQ(outcome.result, keys[position]);
        }
        pipeline.finish(position);
    }
    EXPECT_FALSE(overlap);
}

// Leaves the scope after one take and no finish, so the destructor has to end with most of the
// list not begun. The counter is declared outside the block because the workers use it until the
// pipeline is gone.
TEST(OrderedPipeline, StopsCleanlyWhenLeftEarly)
{
    std::atomic<int> done = 0;
    {
        morlain::OrderedPipeline<int, int> pipeline(std::vector<std::string>(50, "X"), 4, 4, [&](std::size_t, int&) {
            ++done;
            return 0;
        });
        pipeline.take(0);
    }
    EXPECT_LT(done, 50);
}

// Position 5 sets the flag that the last callable reports, while other positions may be under way.
TEST(OrderedPipeline, AHaltFinishesTheWorkBegunAndBeginsNoMore)
{
    std::atomic<bool> halt = false;
    std::mutex mutex;
    std::set<std::size_t> worked;
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i)
        keys.push_back("N" + std::to_string(i));
    morlain::OrderedPipeline<int, int> pipeline(
        keys, 3, 6,
        [&](std::size_t position, int&) {
            {
                std::lock_guard lock(mutex);
                worked.insert(position);
            }
            if (position == 5)
                halt = true;
            return static_cast<int>(position);
        },
        [&] { return halt.load(); });

    std::size_t begun = 0;
    // The bound is tested first, so started is not asked about a position past the end.
    while (begun < keys.size() && pipeline.started(begun)) {
        EXPECT_EQ(pipeline.take(begun).result, static_cast<int>(begun));
        pipeline.finish(begun);
        ++begun;
    }
    // Position 5 must have run to set the flag, so at least six positions were begun.
    EXPECT_GT(begun, 5u);
    EXPECT_LT(begun, keys.size());
    for (std::size_t position = begun; position < keys.size(); ++position)
        EXPECT_FALSE(pipeline.started(position)) << position;
    std::lock_guard lock(mutex);
    // The set holds distinct positions, so its size and its largest member together prove there is
    // no gap: with 7 begun, it must hold exactly 0 to 6.
    EXPECT_EQ(worked.size(), begun) << "exactly the positions begun were worked on, the first ones";
    EXPECT_EQ(*worked.rbegin(), begun - 1);
}

TEST(OrderedPipeline, EachWorkerKeepsOneContextForAllItsWork)
{
    struct Context {
        // Filled in when the context is constructed, so it names the thread that made it. The work
        // then compares it with the thread it runs on.
        std::thread::id made_on = std::this_thread::get_id();
    };
    std::atomic<bool> other_thread = true;
    morlain::OrderedPipeline<int, Context> pipeline(std::vector<std::string>{"A", "B", "C", "D", "E"}, 2, 2,
                                                    [&](std::size_t, Context& context) {
                                                        other_thread = other_thread && context.made_on == std::this_thread::get_id();
                                                        return 0;
                                                    });
    for (std::size_t position = 0; position < 5; ++position) {
        pipeline.take(position);
        pipeline.finish(position);
    }
    EXPECT_TRUE(other_thread);
}

}  // namespace
