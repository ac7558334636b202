#pragma once
// The window's entry as a program finds it in libGUI loaded at run time, so that
// a run without the window never loads Qt: its C name and its type. Programs
// that link libGUI call gui::GUI instead.

#include <channel/channel.hpp>

#include <string>

namespace gui {

// Runs gui::GUI. No exception may leave a function with a C name, so a failure
// returns false with the error's text in `failure`.
using WindowEntry = bool(channel::Queues& queues,
                         channel::Events& events, std::string& failure) noexcept;

inline constexpr char window_entry_name[] = "parvendo_gui_window";

}  // namespace gui
