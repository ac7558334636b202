#pragma once
// Ctrl-C at a terminal turned into a request the program can honour: the first interrupt calls a
// function on a thread of the watch's own (never inside a signal handler), and from then on the
// next interrupt ends the program at once, as a failure: by the signal on POSIX systems, with
// Windows' status for a program Ctrl-C ended (STATUS_CONTROL_C_EXIT) on Windows.

#include <functional>
#include <memory>

namespace tessivar {

class InterruptWatch {
public:
    // Starts watching; `on_first_interrupt` runs at most once, on another thread than the caller's.
    // A program started with interrupts ignored (in the background of a shell) keeps ignoring them.
    // One watch at a time per process.
    explicit InterruptWatch(std::function<void()> on_first_interrupt);
    // Stops watching, gives interrupts their former handling back, and waits for a call under way.
    ~InterruptWatch();

    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tessivar
