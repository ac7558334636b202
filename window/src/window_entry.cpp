/*
 * Runs the window behind an exported function with C linkage, turning exceptions into a false
 * result and a message in failure, because one leaving a noexcept function would end the program.
 */
#include <window/entry/window_entry.hpp>

#include <window/gui.hpp>

#include <exception>
#include <type_traits>

extern "C" GUI_EXPORT bool parvendo_gui_window(channel::Queues& queues,
                                               channel::Events& events,
                                               std::string& failure) noexcept
{
    try {
        gui::GUI(queues, events);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "the window failed with an unknown error";
    }
    return false;
}

// Stops the build when the function's signature and the declared entry type drift apart.
static_assert(std::is_same_v<decltype(parvendo_gui_window), gui::WindowEntry>);
