#pragma once
// Runs single jobs in a private install root and collects what they report.

#include <engine/job/job.hpp>

#include <channel/start_data.hpp>

#include <support/list_file.hpp>
#include <support/temp_dir.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine_test {

using tessivar::utf8_of;

// A fresh window's start data with the PDFs off, so no test asks for them unless it says so.
inline channel::StartData fresh_start_data() { return {.output_pdf = false}; }

class JobHarness {
public:
    JobHarness()
    {
        std::filesystem::create_directory(root_);
        environment_ = morlain::current_environment();
        environment_.install_root = root_;
        environment_.gpss_origin = "http://127.0.0.1:9";
        environment_.today = [] { return std::chrono::year{2026} / std::chrono::March / std::chrono::day{5}; };
    }

    const std::filesystem::path& root() const { return root_; }
    morlain::JobEnvironment& environment() { return environment_; }
    std::filesystem::path report(const char8_t* name = u8"檢索報告.docx") const { return root_ / name; }

    // A fresh start data whose list, written into the root, holds `numbers`, each with the relevance "X".
    channel::StartData listing(const std::vector<std::string>& numbers) const
    {
        std::vector<support::ListRow> rows;
        for (const std::string& number : numbers)
            rows.push_back({number, "X"});
        support::write_list(root_ / "list.xlsx", rows);
        auto start = fresh_start_data();
        start.list_path = utf8_of(root_ / "list.xlsx");
        return start;
    }

    // Runs one job and returns every progress message it put, in order.
    std::vector<std::string> run(const channel::StartData& start) { return run_record(channel::to_record(start)); }

    // The same for a record as it arrives on "起始數據".
    std::vector<std::string> run_record(const channel::Record& record)
    {
        const morlain::JobChannel job_channel = morlain::job_channel_of(queues_, events_);
        morlain::run_job(record, job_channel, environment_);
        std::vector<std::string> messages;
        while (!job_channel.progress.empty())
            messages.push_back(channel::text_form(job_channel.progress.take()));
        steps_.clear();
        while (!job_channel.steps.empty())
            steps_.push_back(std::get<channel::JobProgress>(job_channel.steps.take()));
        outcome_.reset();
        if (!job_channel.results.empty()) {
            const channel::Item item = job_channel.results.take();
            if (const auto* outcome = std::get_if<channel::JobOutcome>(&item))
                outcome_ = *outcome;
        }
        return messages;
    }

    // The outcome the last job put; none when it put none.
    const std::optional<channel::JobOutcome>& outcome() const { return outcome_; }
    // Every step the last job put on "job_progress", in order.
    const std::vector<channel::JobProgress>& steps() const { return steps_; }
    // The jobs' "stop_job", for a test to set while a job runs.
    channel::Event& stop_job() { return *events_.at(channel::stop_job_event); }

private:
    support::TempDir temporary_;
    // Named as users' roots often are, with Chinese characters and a space, which every file name
    // the engine hands a library then holds.
    std::filesystem::path root_ = temporary_ / u8"檢索 資料";
    morlain::JobEnvironment environment_;
    channel::Queues queues_ = channel::make_queues();
    channel::Events events_ = channel::make_events();
    std::optional<channel::JobOutcome> outcome_;
    std::vector<channel::JobProgress> steps_;
};

}  // namespace engine_test
