#pragma once
// One job without a window: the same channel and the same engine loop as a
// press of the job button, with the progress printed on standard error.

#include "engine_thread.hpp"

#include <channel/start_data.hpp>

namespace launcher {

// Runs the job to its completion marker, stops the engine, and returns the
// exit status its outcome calls for.
int run_headless(const channel::StartData& start);

// The same with `engine` on the worker thread in place of `receipt`.
int run_headless(const channel::StartData& start, EngineThread::Engine engine);

}  // namespace launcher
