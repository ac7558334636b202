/*
 * Sorts the engine's news by job: hold() drops what names no job in flight, and next() hands out
 * the rest for the oldest identity until its outcome removes it. begin() must follow the next_id()
 * it confirms.
 */
#include "jobs_in_flight.hpp"

#include <channel/start_data.hpp>

#include <algorithm>

namespace gui {

void JobsInFlight::begin()
{
    ids_.push_back(++last_id_);
}

bool JobsInFlight::in_flight(std::int64_t id) const
{
    return std::ranges::find(ids_, id) != ids_.end();
}

void JobsInFlight::hold(const channel::JobProgress& item)
{
    if (in_flight(item.job_id))
        items_.push_back(item);
}

void JobsInFlight::hold(const channel::JobOutcome& outcome)
{
    if ((outcome.job_id == channel::no_job_id && !ids_.empty()) || in_flight(outcome.job_id))
        outcomes_.push_back(outcome);
}

std::optional<std::variant<channel::JobProgress, channel::JobOutcome>> JobsInFlight::next()
{
    if (ids_.empty())
        return std::nullopt;
    const std::int64_t oldest = ids_.front();
    const auto item_of_oldest =
        std::ranges::find(items_, oldest, &channel::JobProgress::job_id);
    // Items go before the outcome even if they were held later, since the outcome ends the job.
    if (item_of_oldest != items_.end()) {
        channel::JobProgress item = *item_of_oldest;
        items_.erase(item_of_oldest);
        return item;
    }
    if (!outcomes_.empty()) {
        channel::JobOutcome outcome = outcomes_.front();
        // A later job's outcome waits at the front until its own job is oldest.
        if (outcome.job_id != channel::no_job_id && outcome.job_id != oldest)
            return std::nullopt;
        outcomes_.pop_front();
        ids_.pop_front();
        return outcome;
    }
    return std::nullopt;
}

}  // namespace gui
