#pragma once
// Work on the positions of a list done by several threads at once, handed back
// in list order. The workers stay at most `window` positions ahead of what has
// been finished, so no more than `window` results wait at any time (a window
// wider than the workers keeps them busy past one slow position), and two
// positions that share a key (a publication number naming one folder) are
// never worked on at once. Each worker makes its own `Context` (its connections,
// say) when it first works, and hands it to every piece of work it does. A halt
// asked for on the way (the user stopping a job) lets the work begun finish and
// starts no further position, so the positions begun are always the first ones.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace morlain {

template <typename Result, typename Context>
class OrderedPipeline {
public:
    // What a worker made of one position: its result, or the error it threw.
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr error;
    };

    using Work = std::function<Result(std::size_t position, Context& context)>;
    // Asked before each position starts; once it answers true, no further position starts.
    using Halt = std::function<bool()>;

    // Starts `workers` workers on `work` for positions 0 to keys.size() - 1, `keys[i]` being
    // position i's key, at most `window` (at least `workers`) positions ahead of the finished ones,
    // until `halt` (when given) answers true.
    OrderedPipeline(std::vector<std::string> keys, std::size_t workers, std::size_t window, Work work, Halt halt = {})
        : keys_(std::move(keys)), window_(std::max(window, workers)), work_(std::move(work)), halt_(std::move(halt)),
          outcomes_(keys_.size())
    {
        for (std::size_t i = 0; i < workers; ++i)
            workers_.emplace_back([this] { run_worker(); });
    }

    // Stops handing out positions and waits for the workers.
    ~OrderedPipeline()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // Waits until a worker has begun `position`, the next one in list order, or none ever will
    // because the halt came first; true when one has. Every position after one not begun is not begun either.
    bool started(std::size_t position)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return position < next_ || halted_; });
        return position < next_;
    }

    // Waits for the outcome of `position`, the next one in list order and begun, and hands it over.
    Outcome take(std::size_t position)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return outcomes_[position].ready; });
        return std::move(outcomes_[position].outcome);
    }

    // Marks `position` as finished with, freeing its place in the window and its key.
    void finish(std::size_t position)
    {
        {
            std::lock_guard lock(mutex_);
            outcomes_[position].finished = true;
            while (finished_ < outcomes_.size() && outcomes_[finished_].finished)
                ++finished_;
        }
        changed_.notify_all();
    }

private:
    struct Slot {
        bool ready = false;
        bool finished = false;
        Outcome outcome{};
    };

    // Whether the next position may start: inside the window, and no unfinished earlier position shares its key.
    bool next_may_start() const
    {
        if (next_ >= outcomes_.size() || next_ >= finished_ + window_)
            return false;
        for (std::size_t earlier = finished_; earlier < next_; ++earlier)
            if (!outcomes_[earlier].finished && keys_[earlier] == keys_[next_])
                return false;
        return true;
    }

    void run_worker()
    {
        std::optional<Context> context;
        for (;;) {
            std::size_t position = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock,
                              [&] { return stopping_ || halted_ || next_ >= outcomes_.size() || next_may_start(); });
                if (stopping_ || halted_ || next_ >= outcomes_.size())
                    return;
                if (halt_ && halt_()) {
                    halted_ = true;
                    lock.unlock();
                    changed_.notify_all();
                    return;
                }
                position = next_++;
            }
            // A reader waiting in started() learns of the new position.
            changed_.notify_all();
            Outcome outcome;
            try {
                if (!context)
                    context.emplace();
                outcome.result.emplace(work_(position, *context));
            } catch (...) {
                outcome.error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex_);
                outcomes_[position].outcome = std::move(outcome);
                outcomes_[position].ready = true;
            }
            changed_.notify_all();
        }
    }

    const std::vector<std::string> keys_;
    const std::size_t window_;
    const Work work_;
    const Halt halt_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> outcomes_;
    std::size_t next_ = 0;      // the next position a worker takes
    std::size_t finished_ = 0;  // every position before it is finished
    bool stopping_ = false;
    bool halted_ = false;       // a position was about to start when the halt came: none starts from then on
    std::vector<std::thread> workers_;
};

}  // namespace morlain
