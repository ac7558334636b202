#pragma once
// The window with the engine beside it on a worker thread. The window's library
// is loaded from the program's own folder only here.

namespace launcher {

// Runs the window until the user closes it, then stops the engine and waits
// for it, so a report being written is finished first. Returns the exit status;
// throws std::runtime_error when the window's library cannot be loaded or the
// window fails, after the engine has stopped.
int run_window();

}  // namespace launcher
