#pragma once
// Reading a job's log back against what `parvendo run` printed: its lines without their time
// stamps, and whether they are the lines of both output streams, each stream's in its order.

#include <support/files.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace job_log_lines {

// The local date and time now, as a log line begins with it.
inline std::string local_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The log's lines without their time stamps, each of which lies from `from` to `to`.
inline std::vector<std::string> logged_lines(const std::filesystem::path& log, const std::string& from, const std::string& to)
{
    const std::string bytes = support::read_file(log);
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
    EXPECT_TRUE(bytes.ends_with('\n')) << bytes;
    const std::regex stamped("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} .*");
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(bytes)) {
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
        const std::string stamp = line.substr(0, 19);
        EXPECT_TRUE(from <= stamp && stamp <= to) << stamp << " not within " << from << " to " << to;
        lines.push_back(line.substr(20));
    }
    return lines;
}

// Whether `log` is every line of `out` and every line of `err`, each stream's in its order.
inline bool interleaves(const std::vector<std::string>& log, const std::vector<std::string>& out,
                 const std::vector<std::string>& err)
{
    if (log.size() != out.size() + err.size())
        return false;
    // reachable[i][j]: the first i + j lines of the log are the first i of out and the first j of err.
    std::vector<std::vector<bool>> reachable(out.size() + 1, std::vector<bool>(err.size() + 1, false));
    reachable[0][0] = true;
    for (std::size_t i = 0; i <= out.size(); ++i)
        for (std::size_t j = 0; j <= err.size(); ++j) {
            if (!reachable[i][j] || i + j == log.size())
                continue;
            if (i < out.size() && log[i + j] == out[i])
                reachable[i + 1][j] = true;
            if (j < err.size() && log[i + j] == err[j])
                reachable[i][j + 1] = true;
        }
    return reachable[out.size()][err.size()];
}

}  // namespace job_log_lines
