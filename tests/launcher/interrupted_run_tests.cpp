// Ctrl-C during `parvendo run`: the first stops the job after the patent in hand and the report
// holds the patents done; the second ends the program at once. The interrupt is sent while the
// second of five patents is in hand, and that patent's page waits until parvendo has said it
// heard the first. A job killed outright leaves its log up to the last line it printed.

#include "job_log_lines.hpp"

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <engine/job/patent_list.hpp>
#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/waiting.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> numbers = {"TWI100001B", "TWI100002B", "TWI100003B", "TWI100004B", "TWI100005B"};
constexpr const char* stop_heard = "已要求停止：目前這筆完成後寫入報告（再按一次 Ctrl-C 立即結束）";

// The words of a process's command line.
std::vector<std::string> command_line_of(const std::filesystem::path& process)
{
    std::ifstream file(process / "cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\0', start);
        words.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return words;
}

// The parvendo process working on `list`: the program itself, not the shell that started it.
std::optional<pid_t> parvendo_on(const std::string& list)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::vector<std::string> words = command_line_of(entry.path());
        if (words.size() > 1 && words[0] == PARVENDO_EXECUTABLE && std::find(words.begin(), words.end(), list) != words.end())
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
    }
    return std::nullopt;
}

class InterruptedRun : public testing::Test {
protected:
    InterruptedRun()
    {
        for (const std::string& number : numbers)
            server.patent_page(number, {.body = fixture::sample_patent_page(number)});
        std::vector<support::ListRow> rows;
        for (const std::string& number : numbers)
            rows.push_back({number, "X"});
        support::write_list(list, rows);
    }

    // Sends `interrupts` Ctrl-Cs to parvendo while the second patent's page is asked for, each
    // after parvendo has answered the one before it (the first with its line, the second by ending).
    void interrupt_at_the_second_patent(int interrupts)
    {
        server.patent_page(numbers[1], {.body = fixture::sample_patent_page(numbers[1]), .on_arrival = [this, interrupts] {
            // The first patent's line is out first, so the output's order is known.
            ASSERT_TRUE(support::wait_until([this] { return support::read_file(root / "stderr.txt").find(numbers[0]) != std::string::npos; }));
            const std::optional<pid_t> parvendo = parvendo_on(list.string());
            ASSERT_TRUE(parvendo);
            ASSERT_EQ(::kill(*parvendo, SIGINT), 0);
            ASSERT_TRUE(support::wait_until([this] {
                return support::read_file(root / "stderr.txt").find(stop_heard) != std::string::npos;
            }));
            if (interrupts > 1) {
                ASSERT_EQ(::kill(*parvendo, SIGINT), 0);
                ASSERT_TRUE(support::wait_until([&] { return !std::filesystem::exists("/proc/" + std::to_string(*parvendo)); }));
            }
        }});
    }

    support::ParvendoOutcome run()
    {
        return support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --no-pdf --list '" + list.string() + "'",
                                     server.origin());
    }

    fixture::GpssServer server;
    support::TempDir root;
    std::filesystem::path list = root / "list.xlsx";
};

TEST_F(InterruptedRun, TheFirstCtrlCStopsAfterThePatentInHandAndTheReportHoldsThePatentsDone)
{
    interrupt_at_the_second_patent(1);
    const auto outcome = run();

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.err, "TWI100001B\n" + std::string(stop_heard) + "\nTWI100002B\n"
                           "共 5 筆：成功 2 筆，無法下載 0 筆；已停止，其餘 3 筆未下載\n完成\n");
    const std::string document = support::read_zip_part(root / u8"檢索報告.docx", "word/document.xml");
    EXPECT_EQ(document.find("TWI100003B"), std::string::npos);
    EXPECT_NE(document.find("TWI100002B"), std::string::npos);
    EXPECT_EQ(morlain::numbers_of(morlain::read_patent_list(root / u8"檢索報告 無法下載清單.xlsx")),
              (std::vector<std::string>{"TWI100003B", "TWI100004B", "TWI100005B"}));
}

TEST_F(InterruptedRun, AJobKilledMidwayLeavesItsLogUpToTheLastLineItPrinted)
{
    // Killed while the fourth patent's page is asked for, once the third patent's line is out.
    server.patent_page(numbers[3], {.body = fixture::sample_patent_page(numbers[3]), .on_arrival = [this] {
        ASSERT_TRUE(support::wait_until([this] {
            return support::read_file(root / "stderr.txt").find(numbers[2] + "\n") != std::string::npos;
        }));
        const std::optional<pid_t> parvendo = parvendo_on(list.string());
        ASSERT_TRUE(parvendo);
        ASSERT_EQ(::kill(*parvendo, SIGKILL), 0);
        ASSERT_TRUE(support::wait_until([&] { return !std::filesystem::exists("/proc/" + std::to_string(*parvendo)); }));
    }});
    const std::string from = job_log_lines::local_now();
    const auto outcome = run();
    const std::string to = job_log_lines::local_now();

    EXPECT_TRUE(outcome.status == -1 || outcome.status == 128 + SIGKILL) << outcome.status;
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告.docx"));
    const std::vector<std::string> logged = job_log_lines::logged_lines(root / u8"檢索報告 紀錄.txt", from, to);
    const std::vector<std::string> out = job_log_lines::lines_of(outcome.out);
    ASSERT_FALSE(logged.empty());
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(logged.back(), out.back()) << "the request for the fourth page, the last line said";
    // The shell that ran parvendo says on the same standard error that it was killed.
    std::vector<std::string> err = job_log_lines::lines_of(outcome.err);
    std::erase_if(err, [](const std::string& line) { return line.starts_with("Killed"); });
    EXPECT_TRUE(job_log_lines::interleaves(logged, out, err))
        << support::read_file(root / u8"檢索報告 紀錄.txt") << "\n--- out\n" << outcome.out << "\n--- err\n" << outcome.err;
}

TEST_F(InterruptedRun, ASecondCtrlCEndsTheProgramAtOnce)
{
    interrupt_at_the_second_patent(2);
    const auto outcome = run();

    // Killed by the interrupt, as the shell that started it reports it: no exit of its own, or 128 + SIGINT.
    EXPECT_TRUE(outcome.status == -1 || outcome.status == 128 + SIGINT) << outcome.status;
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告.docx"));
}

}  // namespace
