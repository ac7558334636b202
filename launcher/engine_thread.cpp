/*
 * Starts an engine on a worker thread over the object's own channel and makes sure that thread is
 * joined before the channel goes.
 */
#include "engine_thread.hpp"

#include <engine/job/receipt.hpp>

#include <utility>

namespace launcher {

EngineThread::EngineThread()
    : EngineThread([](channel::Queues& engine_queues, channel::Events& engine_events) {
          morlain::receipt(engine_queues, engine_events);
      })
{
}

// queues and events are declared before worker_, so both exist when the thread starts using them.
EngineThread::EngineThread(Engine engine) : worker_([this, engine = std::move(engine)] { engine(queues, events); }) {}

EngineThread::~EngineThread()
{
    // True after join(), which leaves nothing to stop.
    if (!worker_.joinable())
        return;
    if (!events.at(channel::stop_event)->is_set())
        channel::signal_shutdown(queues, events);
    worker_.join();
}

void EngineThread::join() { worker_.join(); }

}  // namespace launcher
