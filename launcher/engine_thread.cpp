#include "engine_thread.hpp"

#include <morlain/receipt.hpp>

namespace launcher {

EngineThread::EngineThread() : worker_([this] { morlain::receipt(queues, events); }) {}

EngineThread::~EngineThread()
{
    if (!worker_.joinable())
        return;
    if (!events.at(channel::stop_event)->is_set())
        channel::signal_shutdown(queues, events);
    worker_.join();
}

void EngineThread::join() { worker_.join(); }

}  // namespace launcher
