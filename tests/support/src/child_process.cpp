/*
 * Runs a piece of work in a forked process, so that a crash or a memory peak in it stays apart
 * from the caller. The text the work returns, or the message of what it threw, goes through a pipe
 * to the parent. The parent reads the pipe to its end and then waits, taking exit status and peak
 * memory from the same wait4 call. Exit code 1 marks the text as an error message, 0 as a result.
 */
#include <support/child_process.hpp>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace support {
namespace {

void write_all(int fd, const std::string& text)
{
    // A pipe may take only part of the text, so each round goes on after the bytes already
    // written; an interrupted call is simply repeated.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        written += static_cast<std::size_t>(got);
    }
}

std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 means that no process holds the write end open any more.
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The child's side: runs `work`, reports through `fd` and leaves without running the
// parent's exit handlers or destructors, which belong to the parent.
[[noreturn]] void run_child(const std::function<std::string()>& work, int fd)
{
    int code = 0;
    std::string output;
    try {
        output = work();
    } catch (const std::exception& error) {
        code = 1;
        output = error.what();
    } catch (...) {
        code = 1;
        output = "an exception that is no std::exception";
    }
    write_all(fd, output);
    ::close(fd);
    ::_exit(code);
}

}  // namespace

std::string ChildOutcome::describe() const
{
    if (exited)
        return "exited with " + std::to_string(exit_code);
    return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildOutcome run_in_child(const std::function<std::string()>& work)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        ::close(pipe_ends[0]);
        run_child(work, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    ChildOutcome outcome;
    // Read before waiting: a child with more output than the pipe holds blocks until someone
    // reads, so waiting first would hang both. The parent's own write end must be closed by now,
    // or the read would never see the end.
    outcome.output = read_all(pipe_ends[0]);
    ::close(pipe_ends[0]);

    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    outcome.exited = WIFEXITED(status);
    // exit_code counts only with exited: a child killed by signal 9 gives exited false, exit_code
    // 0, signal 9.
    outcome.exit_code = outcome.exited ? WEXITSTATUS(status) : 0;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.peak_rss_kib = usage.ru_maxrss;   // kibibytes on Linux
    return outcome;
}

}  // namespace support
