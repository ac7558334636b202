#include "window_run.hpp"

#include "headless_run.hpp"

#include <gui/gui.hpp>
#include <morlain/receipt.hpp>

#include <channel/channel.hpp>

#include <exception>
#include <iostream>
#include <thread>

namespace launcher {

int run_window()
{
    channel::Queue_All_variable queues = channel::make_queues();
    channel::Event_All_variable events = channel::make_events();
    std::thread worker([&] { morlain::receipt(queues, events); });
    try {
        gui::GUI(queues, events);
    } catch (const std::exception& error) {
        // The window could not start: the engine must still be stopped before leaving.
        std::cerr << "parvendo: " << error.what() << '\n';
        channel::signal_shutdown(queues, events);
        worker.join();
        return exit_not_written;
    }
    worker.join();
    return exit_all_done;
}

}  // namespace launcher
