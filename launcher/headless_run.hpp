#pragma once
// One job without a window: the same channel and the same engine loop as a
// press of the job button, with the progress printed on standard error.

#include <morlain/start_data.hpp>

namespace launcher {

// Exit statuses of `parvendo run`.
inline constexpr int exit_all_done = 0;
inline constexpr int exit_some_failed = 1;
inline constexpr int exit_not_written = 2;

// Runs the job to its completion marker, stops the engine, and returns the exit status.
int run_headless(const morlain::StartData& start);

}  // namespace launcher
