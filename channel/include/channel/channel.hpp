#pragma once
// The channel between the window and the engine: named queues and named
// events, made by the launcher and handed to both sides. Queues are
// thread-safe, first in first out and unbounded; events are flags.

#include <channel/job_outcome.hpp>
#include <channel/start_data.hpp>
#include <channel/value.hpp>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace channel {

class Queue {
public:
    // Appends an item; never waits.
    void put(Item item)
    {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_one();
    }

    // Removes and returns the oldest item, waiting until there is one.
    Item take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !items_.empty(); });
        Item item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

    // True when no item is waiting; never waits.
    bool empty() const
    {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Item> items_;
};

class Event {
public:
    void set()
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        set_ = false;
    }
    bool is_set() const
    {
        std::lock_guard lock(mutex_);
        return set_;
    }

private:
    mutable std::mutex mutex_;
    bool set_ = false;
};

// Both dictionaries hold shared objects, so a copy names the same queues and events.
using Queues = std::map<std::string, std::shared_ptr<Queue>, std::less<>>;
using Events = std::map<std::string, std::shared_ptr<Event>, std::less<>>;

// Queue and event names; the queue "get_receipt" and the event "get_receipt"
// are two different objects.
inline constexpr const char* start_data_queue = "起始數據";
inline constexpr const char* progress_queue = "get_receipt";
inline constexpr const char* end_queue = "end";
// The engine's outcome of each job, put just before its completion marker.
inline constexpr const char* job_result_queue = "job_result";
// Where the job in hand is: a JobProgress when each patent starts and when it has ended.
inline constexpr const char* job_progress_queue = "job_progress";
inline constexpr const char* job_running_event = "get_receipt";
// Shutdown: the engine ends its loop.
inline constexpr const char* stop_event = "end";
// The window asks the job in hand to stop after the patent it is working on (with several
// fetched at once, after those already begun); the job still writes its report with the
// patents done and lists the rest as stopped. The engine looks at it only between patents,
// and clears it when it takes a job and as a job ends (before its outcome and marker), so a
// request made while no job runs, or one left by a stopped job, never stops the next job.
inline constexpr const char* stop_job_event = "stop_job";

// The progress message that ends every job.
inline constexpr const char* completion_marker = "$$$檢索報告完成$$$";

// A queue dictionary with every name of the channel.
inline Queues make_queues()
{
    Queues queues;
    for (const char* name : {start_data_queue, progress_queue, end_queue, job_result_queue, job_progress_queue})
        queues.emplace(name, std::make_shared<Queue>());
    return queues;
}

// An event dictionary with every name of the channel, all clear.
inline Events make_events()
{
    Events events;
    for (const char* name : {job_running_event, stop_event, stop_job_event})
        events.emplace(name, std::make_shared<Event>());
    return events;
}

// Sends the three shutdown signals in their order: a value on "end", the stop
// request, and a value on "起始數據" that wakes a waiting engine.
inline void signal_shutdown(Queues& queues, Events& events)
{
    queues.at(end_queue)->put(std::monostate{});
    events.at(stop_event)->set();
    queues.at(start_data_queue)->put(std::monostate{});
}

}  // namespace channel
