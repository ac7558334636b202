// The cross-built Windows program doing real jobs under Wine against the fixture GPSS server, in
// an install root whose Windows path holds Chinese characters and a space, checked from here:
// its output and files are the Linux program's for the same job, LibreOffice opens its report,
// and Ctrl-C (the console's control handler) stops it as at a Windows console.
// scripts/windows-test.sh runs it with PARVENDO_WINDOWS_BUILD naming the cross build's folder
// and WINEPREFIX naming Wine's prefix; it is no test of the Linux build's own.

#include <fixture/gpss_server.hpp>
#include <fixture/http_proxy.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/libreoffice.hpp>
#include <support/list_file.hpp>
#include <support/report_tables.hpp>
#include <support/temp_dir.hpp>
#include <support/waiting.hpp>
#include <support/written_files.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An install root as the Windows program names it and as it lies in Wine's prefix here.
struct WindowsFolder {
    std::string windows;
    fs::path here;
};

WindowsFolder public_folder(const std::string& name)
{
    return {"C:\\users\\Public\\" + name, fs::path(environment("WINEPREFIX")) / "drive_c/users/Public" / name};
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// `program <arguments>` with `root` as its install root (`root_text` as the program is told it)
// and `origin` as GPSS, no proxy unless `proxy`; standard output and error go to files in `logs`.
// A job always prints, so status 1 with no output at all is Wine failing to start the program,
// which it does once in a few thousand starts on a loaded machine: that run is made again.
Outcome run(const std::string& program, const std::string& root_text, const std::string& arguments,
            const std::string& origin, const fs::path& logs, const std::string& proxy = "none")
{
    const fs::path out = logs / "stdout.txt";
    const fs::path err = logs / "stderr.txt";
    const std::string command = "PARVENDO_HOME=" + quoted(root_text) + " PARVENDO_GPSS_ORIGIN=" + quoted(origin) +
                                " PARVENDO_PROXY=" + quoted(proxy) + " " + program + " " + arguments + " >" +
                                quoted(out) + " 2>" + quoted(err) + " </dev/null";
    for (int attempt = 1;; ++attempt) {
        const int raw = std::system(command.c_str());
        Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, support::read_file(out), support::read_file(err)};
        if (attempt == 3 || outcome.status != 1 || !outcome.out.empty() || !outcome.err.empty())
            return outcome;
        std::cerr << "Wine ended the program at once with no output; run again (attempt " << attempt + 1 << ")\n";
    }
}

std::string windows_program()
{
    const fs::path build = environment("PARVENDO_WINDOWS_BUILD");
    return quoted(PARVENDO_WINE_RUN) + " --dll-folder " + quoted(build / "bin") + " " + quoted(build / "bin/parvendo.exe");
}

// What a job wrote below `root`, which the program named `root_text`, but for the drawing's
// recorded path, which names the root; in its log every path is written with forward slashes and
// the root as "<root>", as the two systems write their paths differently.
std::map<std::string, std::string> written_below(const fs::path& root, const std::string& root_text)
{
    std::map<std::string, std::string> files = support::written_below(root);
    std::erase_if(files, [](const auto& file) { return file.first.ends_with("代表圖路徑.txt"); });
    std::string root_generic = root_text;
    std::replace(root_generic.begin(), root_generic.end(), '\\', '/');
    for (auto& [name, content] : files) {
        if (!support::is_job_log(name))
            continue;
        std::replace(content.begin(), content.end(), '\\', '/');
        for (std::size_t at = content.find(root_generic); at != std::string::npos; at = content.find(root_generic, at))
            content.replace(at, root_generic.size(), "<root>");
    }
    return files;
}

class WindowsJob : public testing::Test {
protected:
    void SetUp() override
    {
        if (environment("PARVENDO_WINDOWS_BUILD").empty() || environment("WINEPREFIX").empty())
            GTEST_SKIP() << "run by scripts/windows-test.sh, which names the cross build and Wine's prefix";
    }

    // A fresh install root the job makes itself, and a list beside it.
    WindowsFolder fresh_root(const std::string& name, const std::vector<std::string>& numbers)
    {
        const WindowsFolder root = public_folder(name);
        fs::remove_all(root.here);
        fs::remove_all(lists.here);
        fs::create_directories(lists.here);
        std::vector<support::ListRow> rows;
        for (const std::string& number : numbers)
            rows.push_back({number, "X"});
        support::write_list(lists.here / "list.xlsx", rows);
        return root;
    }

    std::string list_argument() const { return "--list " + quoted(lists.windows + "\\list.xlsx"); }

    fixture::GpssServer server;
    support::TempDir logs;
    const WindowsFolder lists = public_folder("Parvendo 清單");
};

TEST_F(WindowsJob, WritesWhatTheLinuxProgramWritesAndLibreOfficeOpensItsReport)
{
    support::TempDir pictures;
    support::write_image(pictures / "drawing.png", 800, 600);
    const std::string drawing = support::read_file(pictures / "drawing.png");
    // The third has no specification where its address table points; GPSS does not know the fourth.
    const std::vector<std::string> numbers = {"TWI123456B", "CN112345678A", "US2020123456A1", "TWI999999B"};
    const std::map<std::string, std::string> specifications = {{"TWI123456B", "/pdf/TWBN-I123456.pdf"},
                                                               {"CN112345678A", "/CNA-112345678A.pdf"}};
    for (const std::string& number : {numbers[0], numbers[1], numbers[2]}) {
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
        server.on("GET", "/gpss2/gpssbkmusr/11223/" + number + "/drawing/" + number + "_0001.png",
                  {.body = drawing, .content_type = "image/png"});
        server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + number, {.body = "<html>viewer</html>"});
    }
    for (const auto& [number, pdf] : specifications)
        server.on("GET", "/gpss2/gpssbkmusr/11223" + pdf, {.body = "%PDF-1.4 " + number, .content_type = "application/pdf"});
    server.patent_page(numbers[3], {.status = 404, .body = "not found"});

    const WindowsFolder root = fresh_root("Parvendo 測試", numbers);
    const Outcome windows = run(windows_program(), root.windows, "run --pdf " + list_argument(), server.origin(), logs.path());
    support::TempDir linux_root;
    const Outcome linux = run(quoted(PARVENDO_LINUX_EXECUTABLE), linux_root.path().string(),
                              "run --pdf --list " + quoted(lists.here / "list.xlsx"), server.origin(), logs.path());

    EXPECT_EQ(windows.status, 1) << windows.err << windows.out;
    EXPECT_EQ(windows.err, linux.err) << "the progress lines, byte for byte (no CR LF)";
    // The diagnostic lines end with the files written, named as Windows writes paths.
    EXPECT_TRUE(windows.out.ends_with("已寫入無法下載清單：" + root.windows + "\\檢索報告 無法下載清單.xlsx\n"
                                      "已寫入檢索報告：" + root.windows + "\\檢索報告.docx\n"))
        << windows.out;
    const std::map<std::string, std::string> written = written_below(root.here, root.windows);
    const std::map<std::string, std::string> linux_written = written_below(linux_root.path(), linux_root.path().string());
    EXPECT_EQ(written.size(), linux_written.size());
    for (const auto& [name, content] : linux_written) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(written.contains(name));
        EXPECT_EQ(written.at(name), content);
    }
    for (const char* name : {"專利數據/TWI123456B/TWBN-I123456.pdf", "專利檢索公開說明書/CNA-112345678A.pdf",
                             "專利數據/US2020123456A1/下載完成.txt", "檢索報告 無法下載清單.xlsx", "檢索報告 紀錄.txt"})
        EXPECT_TRUE(written.contains(name)) << name;
    EXPECT_TRUE(fs::exists(root.here / ".parvendo.lock")) << "the lock, taken in the root the job made";
    const std::string failures = written.at("檢索報告 無法下載清單.xlsx");
    const std::size_t failed = failures.find("TWI999999B");
    const std::size_t without_pdf = failures.find("US2020123456A1");
    EXPECT_NE(failed, std::string::npos);
    EXPECT_NE(without_pdf, std::string::npos) << "a patent whose PDF was not saved can be fetched again";
    EXPECT_LT(failed, without_pdf) << "after the failures";

    const fs::path report = root.here / "檢索報告.docx";
    EXPECT_EQ(support::report_table_numbers(report), (std::vector<std::string>{numbers[0], numbers[1], numbers[2]}));
    ASSERT_EQ(support::convert_with_libreoffice(logs.path(), report, "pdf"), 0);
    ASSERT_EQ(std::system(("pdftotext " + quoted(logs / "檢索報告.pdf") + " " + quoted(logs / "report.txt")).c_str()), 0);
    const std::string text = support::read_file(logs / "report.txt");
    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    for (const std::string& number : {numbers[0], numbers[1], numbers[2]})
        EXPECT_NE(text.find(number), std::string::npos) << number;
}

TEST_F(WindowsJob, EveryRequestGoesThroughTheProxyTheSettingNames)
{
    const std::vector<std::string> numbers = {"TWI123456B", "CN112345678A"};
    for (const std::string& number : numbers)
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
    const fixture::HttpProxy proxy;
    const WindowsFolder root = fresh_root("Parvendo 測試 代理", numbers);
    const Outcome job = run(windows_program(), root.windows, "run --no-pdf " + list_argument(), server.origin(),
                            logs.path(), proxy.address());
    EXPECT_EQ(job.status, 0) << job.err;

    std::vector<std::string> served = server.requests();
    std::vector<std::string> carried = proxy.carried();
    for (std::string& line : carried)
        line.erase(line.find(server.origin()), server.origin().size());
    std::sort(served.begin(), served.end());
    std::sort(carried.begin(), carried.end());
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(carried, served);
}

const std::vector<std::string> five = {"TWI100001B", "TWI100002B", "TWI100003B", "TWI100004B", "TWI100005B"};
constexpr const char* stop_heard = "已要求停止：目前這筆完成後寫入報告（再按一次 Ctrl-C 立即結束）";

// The Wine process of the Windows program whose install root is `root`.
std::optional<pid_t> windows_process_in(const std::string& root)
{
    const std::string tag = std::string("PARVENDO_HOME=") + root + '\0';
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        std::ifstream command_line(entry.path() / "cmdline", std::ios::binary);
        const std::string words((std::istreambuf_iterator<char>(command_line)), std::istreambuf_iterator<char>());
        if (words.find("parvendo.exe") == std::string::npos)
            continue;
        std::ifstream environ_file(entry.path() / "environ", std::ios::binary);
        const std::string variables((std::istreambuf_iterator<char>(environ_file)), std::istreambuf_iterator<char>());
        if (('\0' + variables).find('\0' + tag) != std::string::npos)
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
    }
    return std::nullopt;
}

class WindowsInterruptedJob : public WindowsJob {
protected:
    // Sends `interrupts` Ctrl-Cs while the second patent's page is asked for, each after the
    // program answered the one before it (the first with its line, the second by ending).
    void interrupt_at_the_second_patent(const WindowsFolder& root, int interrupts)
    {
        for (const std::string& number : five)
            server.patent_page(number, {.body = fixture::sample_patent_page(number)});
        server.patent_page(five[1], {.body = fixture::sample_patent_page(five[1]), .on_arrival = [=, this] {
            const auto said = [this](const std::string& line) {
                return support::wait_until([&] { return support::read_file(logs / "stderr.txt").find(line) != std::string::npos; });
            };
            ASSERT_TRUE(said(five[0]));
            const std::optional<pid_t> program = windows_process_in(root.windows);
            ASSERT_TRUE(program);
            ASSERT_EQ(::kill(*program, SIGINT), 0);
            ASSERT_TRUE(said(stop_heard));
            if (interrupts > 1) {
                ASSERT_EQ(::kill(*program, SIGINT), 0);
                ASSERT_TRUE(support::wait_until([&] { return !fs::exists("/proc/" + std::to_string(*program)); }));
            }
        }});
    }
};

TEST_F(WindowsInterruptedJob, TheFirstCtrlCStopsAfterThePatentInHandAndTheSecondEndsWithAFailure)
{
    const WindowsFolder root = fresh_root("Parvendo 測試 停止", five);
    interrupt_at_the_second_patent(root, 1);
    const Outcome stopped = run(windows_program(), root.windows, "run --no-pdf " + list_argument(), server.origin(), logs.path());
    EXPECT_EQ(stopped.status, 1) << stopped.err;
    EXPECT_EQ(stopped.err, "TWI100001B\n" + std::string(stop_heard) + "\nTWI100002B\n"
                           "共 5 筆：成功 2 筆，無法下載 0 筆；已停止，其餘 3 筆未下載\n完成\n");
    EXPECT_EQ(support::report_table_numbers(root.here / "檢索報告.docx"), (std::vector<std::string>{five[0], five[1]}));

    const WindowsFolder again = fresh_root("Parvendo 測試 結束", five);
    interrupt_at_the_second_patent(again, 2);
    const Outcome ended = run(windows_program(), again.windows, "run --no-pdf " + list_argument(), server.origin(), logs.path());
    EXPECT_NE(ended.status, 0) << "no report was written";
    EXPECT_FALSE(fs::exists(again.here / "檢索報告.docx"));
}

}  // namespace
