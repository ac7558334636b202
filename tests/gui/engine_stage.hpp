#pragma once
// The real engine on its worker thread, on a given channel, against a fixture GPSS
// server that serves a few patents whole: the sample page, a drawing, the
// PDF viewer and its PDF. A page can be held back until the caller lets
// it go, so a window's test (or its photograph) acts at a known point of a job.

#include <fixture/gpss_server.hpp>

#include <engine/job/job.hpp>

#include <channel/channel.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace gui_test {

class EngineStage {
public:
    // What the stage's thread runs: the engine's loop over the channel with the stage's environment.
    using Engine = std::function<void(channel::Queues&, channel::Events&, const morlain::JobEnvironment&)>;
    // morlain::receipt, each job in the given environment.
    static void engine_loop(channel::Queues& queues, channel::Events& events,
                            const morlain::JobEnvironment& environment);

    // Serves `count` patents, TWI100001B, TWI100002B, ..., each page `page_delay` late, lists them in
    // the spreadsheet `list` with the relevance values R1, R2, ..., and starts `engine` with
    // `install_root` as its root; it then waits on the channel for a job.
    EngineStage(channel::Queues& queues, channel::Events& events,
                const std::filesystem::path& install_root, const std::filesystem::path& list, std::size_t count,
                std::chrono::milliseconds page_delay = {}, Engine engine = engine_loop);
    // Lets every held page go, then shuts the engine down as shut_down does.
    ~EngineStage();
    EngineStage(const EngineStage&) = delete;
    EngineStage& operator=(const EngineStage&) = delete;

    // The listed numbers, in list order.
    const std::vector<std::string>& numbers() const { return numbers_; }

    // From now on the engine's request for the page of the patent at `position` (from 0) waits until
    // let_go, 30 s at most: while it waits, the patent's start is on "job_progress" and nothing after it.
    void hold(std::size_t position);
    // Whether the held page's request has arrived, that is the engine is inside that patent.
    bool in_hand(std::size_t position) const;
    void let_go(std::size_t position);

    // What the window's entry does after its window closed: the three shutdown signals, then it
    // waits for the engine to end. Does nothing once the engine has ended.
    void shut_down();

private:
    // The page hook of the patent at `position`.
    void pass(std::size_t position);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::size_t> held_;
    std::set<std::size_t> arrived_;

    channel::Queues& queues_;
    channel::Events& events_;
    fixture::GpssServer server_;
    std::vector<std::string> numbers_;
    std::thread engine_;
};

// The rows of a failure list: number, relevance and reason of each.
std::vector<std::vector<std::string>> failure_list_rows(const std::filesystem::path& list);

}  // namespace gui_test
