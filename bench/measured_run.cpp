#include "measured_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

double seconds_of(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// NAME=VALUE lines: the inherited ones not named in `settings`, then `settings`.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& settings)
{
    std::vector<std::string> lines;
    for (char** line = environ; *line; ++line) {
        const std::string_view text(*line);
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

std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Measured run_measured(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& settings,
                      const std::filesystem::path& out, const std::filesystem::path& err)
{
    std::vector<std::string> argv_texts{program.string()};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = environment_with(settings);
    const std::vector<char*> argv = pointers_to(argv_texts);
    const std::vector<char*> envp = pointers_to(environment);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0)
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(failure));

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("cannot wait for the child: ") + std::strerror(errno));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

    return {.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            .cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
            .peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0,
            .wall_seconds = wall.count()};
}

}  // namespace bench
