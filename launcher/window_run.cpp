/*
 * Checks for a display, starts the engine, then loads the window's library and hands it the
 * engine's channel. The call returns once the window is done, and the engine is then waited for.
 */
#include "window_run.hpp"

#include "engine_thread.hpp"
#include "exit_status.hpp"

#include <window/entry/window_entry.hpp>
#include <toolkit/platform/module_folder.hpp>
#include <toolkit/platform/shared_library.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace launcher {
namespace {

// Qt ends the process outright when it finds no display, so tell the user first.
bool display_missing()
{
#if defined(__linux__)
    // A variable set to an empty string counts as unset.
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    // QT_QPA_PLATFORM alone is enough, since Qt platforms such as "offscreen" need no display.
    return unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

}  // namespace

int run_window()
{
    if (display_missing()) {
        std::cerr << "parvendo: no display to open the window on; `parvendo run` works without one\n";
        return exit_not_written;
    }
    // Made before the library is loaded, so a throw below runs its destructor, which stops and
    // joins the worker.
    EngineThread engine;
    const tessivar::SharedLibrary window(tessivar::folder_of_executable() /
                                         tessivar::path_from_utf8(PARVENDO_GUI_LIBRARY));
    std::string failure;
    if (!window.function<gui::WindowEntry>(gui::window_entry_name)(engine.queues, engine.events, failure))
        throw std::runtime_error(failure);
    // join sends no signal itself, so it relies on a window that returned true having sent the
    // shutdown.
    engine.join();
    return exit_all_done;
}

}  // namespace launcher
