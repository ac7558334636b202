#pragma once
// A job's side of the progress queue "get_receipt": each message put there goes to the job's log
// as well, exactly as put.

#include <engine/job/job_log.hpp>

#include <channel/channel.hpp>

#include <string>
#include <string_view>

namespace morlain {

class LoggedProgress {
public:
    LoggedProgress(channel::Queue& queue, JobLog& log) : queue_(queue), log_(log) {}

    // Puts `message` on the queue and writes it to the log.
    void put(std::string message)
    {
        log_.write(message);
        queue_.put(std::move(message));
    }

    // Writes `line` to the log alone: what the job did that the window does not show.
    void note(std::string_view line) { log_.write(line); }

private:
    channel::Queue& queue_;
    JobLog& log_;
};

}  // namespace morlain
