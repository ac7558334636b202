#pragma once
// Runs single jobs in a private install root and collects what they report.

#include <morlain/job.hpp>
#include <morlain/start_data.hpp>

#include <support/temp_dir.hpp>

#include <chrono>
#include <string>
#include <vector>
#include <tessivar/utf8_path.hpp>

namespace engine_test {

using tessivar::utf8_of;

inline morlain::StartData fresh_start_data()
{
    return {.template_path = "",
            .list_path = "",
            .size_ratio = 1,
            .font_chinese = "標楷體",
            .font_english = "Calibri",
            .output_pdf = false};
}

class JobHarness {
public:
    JobHarness()
    {
        environment_ = morlain::current_environment();
        environment_.install_root = root_.path();
        environment_.gpss_origin = "http://127.0.0.1:9";
        environment_.today = [] { return std::chrono::year{2026} / std::chrono::March / std::chrono::day{5}; };
    }

    const std::filesystem::path& root() const { return root_.path(); }
    morlain::JobEnvironment& environment() { return environment_; }
    std::filesystem::path report(const char8_t* name = u8"檢索報告.docx") const { return root_.path() / name; }

    // Runs one job and returns every progress message it put, in order.
    std::vector<std::string> run(const morlain::StartData& start)
    {
        channel::Queue progress;
        morlain::run_job(morlain::make_start_record(start), progress, environment_);
        std::vector<std::string> messages;
        while (!progress.empty())
            messages.push_back(channel::text_form(progress.take()));
        return messages;
    }

private:
    support::TempDir root_;
    morlain::JobEnvironment environment_;
};

}  // namespace engine_test
