#pragma once
// The jobs a window has queued and the engine has not ended yet, oldest first, each
// named by the identity the window gave it. What the engine tells of them, its
// "job_progress" items and its outcomes, is held here until the job it names is
// the oldest, so a queued job never mixes with the one before it.

#include <channel/job_outcome.hpp>
#include <channel/job_progress.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>

namespace gui {

class JobsInFlight {
public:
    // The identity of the job queued next: 1 for the window's first job, one more for each next.
    std::int64_t next_id() const { return last_id_ + 1; }
    // The job of next_id() is queued.
    void begin();

    bool empty() const { return ids_.empty(); }
    std::size_t count() const { return ids_.size(); }

    // Holds what the engine told; an item or outcome of a job not in flight, or an outcome without
    // identity while none is, is let go unread.
    void hold(const channel::JobProgress& item);
    void hold(const channel::JobOutcome& outcome);

    // What comes next for the oldest job: its next item, else its outcome, which ends the job
    // (an outcome without identity, as the engine gives a job that failed before its record was
    // read, ends the oldest job too); nothing while neither has come.
    std::optional<std::variant<channel::JobProgress, channel::JobOutcome>> next();

private:
    bool in_flight(std::int64_t id) const;

    std::int64_t last_id_ = 0;
    std::deque<std::int64_t> ids_;
    std::deque<channel::JobProgress> items_;
    std::deque<channel::JobOutcome> outcomes_;
};

}  // namespace gui
