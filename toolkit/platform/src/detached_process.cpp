#include <toolkit/platform/detached_process.hpp>

#include "system_errors.hpp"

#include <stdexcept>

#ifdef _WIN32
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/platform/windows_command_line.hpp>

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tessivar {
namespace {

[[noreturn]] void fail(const std::string& program, std::error_code error)
{
    throw std::runtime_error("系統無法啟動「" + program + "」：" + error.message());
}

}  // namespace

#ifdef _WIN32

void start_detached(const std::string& program, const std::vector<std::string>& arguments)
{
    // CreateProcessW may write into the command line, so it gets a copy of its own; the path's
    // conversion from UTF-8 serves any text.
    std::wstring command = path_from_utf8(windows_command_line(program, arguments)).native();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                        &started))
        fail(program, detail::last_system_error());
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

#else

namespace {

// Sends `error` down the report pipe; what the parent reads there is all the child can still do.
void report(int pipe_end, int error)
{
    [[maybe_unused]] const ssize_t sent = ::write(pipe_end, &error, sizeof error);
}

}  // namespace

void start_detached(const std::string& program, const std::vector<std::string>& arguments)
{
    // Everything the children need is made before the fork: after it they may only call what is
    // safe in a copy of a process with threads.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The pipe closes without a word when the program starts, and carries errno when it does not.
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
        fail(program, detail::last_system_error());
    const pid_t middle = ::fork();
    if (middle < 0) {
        const std::error_code error = detail::last_system_error();
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        fail(program, error);
    }
    if (middle == 0) {
        // The middle child ends at once, so the program is adopted by init and never waits on us
        // to be reaped.
        const pid_t started = ::fork();
        if (started == 0) {
            ::execvp(argv[0], argv.data());
            report(pipe_ends[1], errno);
            ::_exit(127);
        }
        if (started < 0)
            report(pipe_ends[1], errno);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(pipe_ends[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(pipe_ends[0]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error))
        fail(program, {error, detail::system_errors()});
}

#endif

}  // namespace tessivar
