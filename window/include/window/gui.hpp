#pragma once
// The window's entry, called on the main thread: by the tests directly, by the
// launcher through its C name (window/entry/window_entry.hpp).

#include <window/gui_export.hpp>
#include <window/window_services.hpp>

#include <channel/channel.hpp>

namespace gui {

// Prepares the install folder, shows the main window on `services` and runs the event loop
// until the user closes it; then sends the engine the shutdown signals and returns.
GUI_EXPORT void GUI(channel::Queues& queues, channel::Events& events, WindowServices services = {});

}  // namespace gui
