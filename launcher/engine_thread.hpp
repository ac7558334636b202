#pragma once
// The engine on its worker thread over a fresh channel. However the caller
// leaves, the engine is told to stop and waited for, so a report being
// written is always finished.

#include <channel/channel.hpp>

#include <thread>

namespace launcher {

class EngineThread {
public:
    // Makes the channel and starts `receipt` on it.
    EngineThread();
    // Sends the shutdown signals unless they were sent, then waits for the engine.
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // Waits for an engine whose shutdown signals someone else has sent.
    void join();

    channel::Queue_All_variable queues = channel::make_queues();
    channel::Event_All_variable events = channel::make_events();

private:
    std::thread worker_;
};

}  // namespace launcher
