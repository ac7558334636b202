#include "job_follower.hpp"

namespace gui {

void JobFollower::follow(const channel::JobProgress& item, Clock::time_point now)
{
    if (!following_) {
        *this = JobFollower();
        following_ = true;
        total_ = item.total;
        first_seen_ = now;
    }
    if (!item.finished) {
        in_hand_.insert_or_assign(item.position, item.number);
        return;
    }
    in_hand_.erase(item.position);
    // Patents end in list order, so the place of the last one to end counts them all,
    // also when the window began to follow the job after its start.
    ended_ = item.position + 1;
    last_ended_number_ = item.number;
    ++ends_seen_;
    last_end_seen_ = now;
}

void JobFollower::end()
{
    following_ = false;
}

std::optional<JobPlace> JobFollower::place() const
{
    if (!following_)
        return std::nullopt;
    if (!in_hand_.empty())
        return JobPlace{in_hand_.begin()->first + 1, total_, in_hand_.begin()->second};
    if (ended_ > 0)
        return JobPlace{ended_, total_, last_ended_number_};
    return std::nullopt;
}

std::optional<JobFollower::Clock::duration> JobFollower::time_left() const
{
    if (ends_seen_ < 2 || ended_ >= total_)
        return std::nullopt;
    const Clock::duration per_patent = (last_end_seen_ - first_seen_) / static_cast<Clock::rep>(ends_seen_);
    return per_patent * static_cast<Clock::rep>(total_ - ended_);
}

}  // namespace gui
