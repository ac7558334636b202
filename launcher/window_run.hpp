#pragma once
// The window with the engine beside it on a worker thread.

namespace launcher {

// Runs the window until the user closes it, then stops the engine and waits
// for it, so a report being written is finished first. Returns the exit status.
int run_window();

}  // namespace launcher
