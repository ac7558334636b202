#pragma once
// The job in hand as the engine's JobProgress items tell it: which patent of
// how many the report waits on, how many have ended, and the time left at the
// pace so far. It is given the items of one job at a time (see JobsInFlight).

#include <channel/job_progress.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace gui {

// Where a job is: patent `n` of `total`, its publication number.
struct JobPlace {
    std::size_t n = 0;
    std::size_t total = 0;
    std::string number{};
};

class JobFollower {
public:
    using Clock = std::chrono::steady_clock;

    // Follows `item`, seen at `now`; when no job is followed, the item begins one.
    void follow(const channel::JobProgress& item, Clock::time_point now);

    // The job followed has ended; the next item begins another.
    void end();

    // The patent the report waits on: the first in hand in list order, else the
    // last that ended; none before the job's first item and while no job is followed.
    std::optional<JobPlace> place() const;

    // Patents ended, through or failed, and the job's length.
    std::size_t ended() const { return ended_; }
    std::size_t total() const { return total_; }

    // The patents left at the average time per patent so far; known once two have
    // ended in view and while some are left.
    std::optional<Clock::duration> time_left() const;

private:
    bool following_ = false;
    std::size_t total_ = 0;
    std::map<std::size_t, std::string> in_hand_;  // started and not ended, by list place
    std::size_t ended_ = 0;
    std::string last_ended_number_;
    std::size_t ends_seen_ = 0;
    Clock::time_point first_seen_{};
    Clock::time_point last_end_seen_{};
};

}  // namespace gui
