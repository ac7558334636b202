#pragma once
// The report engine's entry: an endless worker that takes one start-data
// record at a time from "起始數據", runs it as a job, and reports on the
// progress queue until it sees the stop request.

#include <engine/job/job.hpp>

#include <channel/channel.hpp>

#include <functional>

namespace morlain {

// Runs on the calling thread until a record arrives while the stop request is set.
void receipt(channel::Queues& queues, channel::Events& events);

// The same loop, each job set up by `environment` instead of the settings of this run.
void receipt(channel::Queues& queues, channel::Events& events,
             const std::function<JobEnvironment()>& environment);

}  // namespace morlain
