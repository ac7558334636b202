#pragma once
// The engine on its worker thread over a fresh channel. However the caller
// leaves, the engine is told to stop and waited for, so a report being
// written is always finished.

#include <channel/channel.hpp>

#include <functional>
#include <thread>

namespace launcher {

class EngineThread {
public:
    // What runs on the worker thread: the engine's loop over the channel.
    using Engine = std::function<void(channel::Queues&, channel::Events&)>;

    // Makes the channel and starts `receipt` on it.
    EngineThread();
    // Makes the channel and starts `engine` on it.
    explicit EngineThread(Engine engine);
    // Sends the shutdown signals unless they were sent, then waits for the engine.
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // Waits for an engine whose shutdown signals someone else has sent.
    void join();

    channel::Queues queues = channel::make_queues();
    channel::Events events = channel::make_events();

private:
    std::thread worker_;
};

}  // namespace launcher
