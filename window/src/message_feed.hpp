#pragma once
// The engine's progress messages into the text box: every message waiting, in
// queue order, a batch of them appended at once, within a budget of time so a
// flood of messages never holds up the window.

#include <channel/channel.hpp>
#include <toolkit/widgets/text_box.hpp>

#include <chrono>

namespace gui {

// Appends the messages waiting on `progress` to `box`, each a line in its text form, the
// completion marker as "\n完成", until none is left or about `budget` has gone; true
// when some are still waiting.
bool show_waiting_messages(channel::Queue& progress, tessivar::TextBox& box,
                           std::chrono::steady_clock::duration budget);

}  // namespace gui
