#include <toolkit/platform/interrupt_watch.hpp>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#endif

namespace tessivar {

#ifdef _WIN32

namespace {

std::function<void()>* first_interrupt = nullptr;
std::atomic<bool> interrupted{false};

// The system calls this on a thread of its own. The second interrupt ends the program at once
// with the status Windows gives a program that Ctrl-C ended, not through the next handler: some
// hosts' own handler (Wine's) ends it with 0, as if the job had gone well.
BOOL WINAPI on_console_event(DWORD kind)
{
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT)
        return FALSE;
    if (interrupted.exchange(true))
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    (*first_interrupt)();
    return TRUE;
}

}  // namespace

struct InterruptWatch::State {
    std::function<void()> on_first_interrupt;
    bool watching = false;
};

InterruptWatch::InterruptWatch(std::function<void()> on_first_interrupt)
    : state_(std::make_unique<State>(State{std::move(on_first_interrupt)}))
{
    first_interrupt = &state_->on_first_interrupt;
    interrupted = false;
    state_->watching = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
}

InterruptWatch::~InterruptWatch()
{
    if (state_->watching)
        SetConsoleCtrlHandler(on_console_event, FALSE);
}

#else

namespace {

// The handler may only write: each interrupt is one byte down this pipe to the watching thread.
int wake_pipe[2] = {-1, -1};
constexpr char interrupt_byte = 'i';
constexpr char stop_byte = 's';

void on_interrupt(int)
{
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &interrupt_byte, 1);
    errno = saved_errno;
}

char next_byte()
{
    char byte = stop_byte;
    while (::read(wake_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    return byte;
}

}  // namespace

struct InterruptWatch::State {
    struct sigaction former {};
    std::thread watcher;
};

InterruptWatch::InterruptWatch(std::function<void()> on_first_interrupt) : state_(std::make_unique<State>())
{
    struct sigaction current {};
    if (::sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    if (::pipe2(wake_pipe, O_CLOEXEC) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &state_->former);
    state_->watcher = std::thread([former = state_->former, on_first_interrupt = std::move(on_first_interrupt)] {
        if (next_byte() != interrupt_byte)
            return;
        // The next interrupt is handled as before the watch, so a second Ctrl-C ends the program.
        ::sigaction(SIGINT, &former, nullptr);
        on_first_interrupt();
    });
}

InterruptWatch::~InterruptWatch()
{
    if (!state_->watcher.joinable())
        return;
    ::sigaction(SIGINT, &state_->former, nullptr);
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &stop_byte, 1);
    state_->watcher.join();
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
}

#endif

}  // namespace tessivar
