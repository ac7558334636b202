/*
 * Splits a measurement over two spawned processes. run_measured starts /proc/self/exe with the
 * measurer flag, redirected standard streams and a pipe on descriptor 3, then reads that pipe to
 * its end and reaps the process. In the copy, run_as_measurer recognises the flag, starts the real
 * program, waits for it and writes back one report: four numbers, or a mark followed by an error
 * message. main has to call run_as_measurer before it reads its own options, or the flag would be
 * taken for one of them.
 */
#include "measured_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace bench {

namespace {

constexpr std::string_view measurer_flag = "--measurer";
// The measurer writes its report on this descriptor, the write end of a pipe to run_measured.
constexpr int report_descriptor = 3;
// A measurement begins with a digit or a minus sign, so a report that begins with this mark can
// only be a failure message.
constexpr std::string_view failure_mark = "error ";

double seconds_of(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// NAME=VALUE lines: the inherited ones not named in `settings`, then `settings`.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& settings)
{
    std::vector<std::string> lines;
    for (char** line = environ; *line; ++line) {
        const std::string_view text(*line);
        // Comparing with the "=" included keeps a setting named HOME from also dropping an
        // inherited HOME_DIR=... line.
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const auto& setting) {
            return text.starts_with(setting.first + "=");
        });
        if (!replaced)
            lines.emplace_back(text);
    }
    for (const auto& [name, value] : settings)
        lines.push_back(name + "=" + value);
    return lines;
}

// The pointers reach into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged meanwhile. The closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

pid_t spawn(std::vector<std::string> argv_texts, char** envp, const posix_spawn_file_actions_t* files)
{
    const std::vector<char*> argv = pointers_to(argv_texts);
    pid_t child = 0;
    // posix_spawn returns the error number instead of setting errno, and takes argv[0] as a path
    // without searching PATH.
    const int failure = posix_spawn(&child, argv[0], files, nullptr, argv.data(), envp);
    if (failure != 0)
        throw std::runtime_error("cannot start " + argv_texts[0] + ": " + std::strerror(failure));
    return child;
}

int wait_for(pid_t child, rusage& usage)
{
    int status = 0;
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("cannot wait for a child: ") + std::strerror(errno));
    return status;
}

// Reads until end of file, which comes only when every copy of the write end is closed. An
// interrupted read is tried again; another error ends the loop with the text read so far.
std::string read_all(int descriptor)
{
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    return text;
}

// The measurement as the measurer writes it, or its failure.
std::string report_of(const Measured& measured)
{
    char line[128];
    std::snprintf(line, sizeof line, "%d %.6f %.6f %.6f\n", measured.exit_status, measured.cpu_seconds,
                  measured.peak_rss_mib, measured.wall_seconds);
    return line;
}

Measured measured_of(const std::string& report)
{
    if (report.starts_with(failure_mark))
        throw std::runtime_error(report.substr(failure_mark.size()));
    Measured measured;
    // An empty report, as from a measurer that died before writing, converts no field and is
    // refused here.
    if (std::sscanf(report.c_str(), "%d %lf %lf %lf", &measured.exit_status, &measured.cpu_seconds,
                    &measured.peak_rss_mib, &measured.wall_seconds) != 4)
        throw std::runtime_error("the measurer gave no measurement");
    return measured;
}

Measured measure(const std::vector<std::string>& program_and_arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = spawn(program_and_arguments, environ, nullptr);
    rusage usage{};
    const int status = wait_for(child, usage);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    return {.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            .cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
            .peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0,
            .wall_seconds = wall.count()};
}

}  // namespace

Measured run_measured(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& settings,
                      const std::filesystem::path& out, const std::filesystem::path& err)
{
    int report_pipe[2];
    // Both ends close on exec, so the measurer keeps just the copy made on descriptor 3, as dup2
    // does not carry the flag over.
    if (pipe2(report_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, report_pipe[1], report_descriptor);

    std::vector<std::string> argv_texts{"/proc/self/exe", std::string(measurer_flag), program.string()};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = environment_with(settings);
    std::vector<char*> envp = pointers_to(environment);
    pid_t measurer = -1;
    try {
        measurer = spawn(argv_texts, envp.data(), &files);
    } catch (...) {
        posix_spawn_file_actions_destroy(&files);
        close(report_pipe[0]);
        close(report_pipe[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&files);
    // While this process held its own write end open, read_all would never see the end of the pipe
    // and would wait forever.
    close(report_pipe[1]);
    const std::string report = read_all(report_pipe[0]);
    close(report_pipe[0]);
    rusage ignored{};
    wait_for(measurer, ignored);
    return measured_of(report);
}

std::optional<int> run_as_measurer(int argc, char** argv)
{
    if (argc < 3 || argv[1] != measurer_flag)
        return std::nullopt;
    // Otherwise the measured program would inherit the pipe, and a process it left running would
    // keep run_measured waiting for the end of the report.
    fcntl(report_descriptor, F_SETFD, FD_CLOEXEC);
    std::string report;
    try {
        report = report_of(measure(std::vector<std::string>(argv + 2, argv + argc)));
    } catch (const std::exception& error) {
        report = std::string(failure_mark) + error.what();
    }
    return write(report_descriptor, report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 1;
}

}  // namespace bench
