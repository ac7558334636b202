// Runs the real `parvendo run` against the fixture GPSS server on generated pages of 120-310 KB,
// each with a drawing (and a specification PDF with --pdf), every answer held back by the added
// latency, and prints one Markdown table row per configuration:
//
//   build/bench/job_bench [--patents 200] [--latency-ms 0,20] [--parallel 1] [--pdf]
//
// The counts take comma-separated lists, and every combination is run. The floor is what the
// requests cost when made one after another: requests × latency. Each row also gives what
// gumbo's parse alone costs per page on the same pages, timed in this process in the same run,
// and the ratio of the product's CPU per patent to it.

#include <fixture/gpss_server.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/temp_dir.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generated_page.hpp"
#include "gumbo_parse_time.hpp"
#include "measured_run.hpp"

namespace {

constexpr std::size_t pdf_size = 100 * 1024;
constexpr int drawing_width = 400;  // a PNG of about 4 KB
constexpr int drawing_height = 300;
// The token folder of the sample page's drawings, which the PDF's address is built on.
constexpr std::string_view token_folder = "/gpss2/gpssbkmusr/11223/";

constexpr const char* usage =
    "usage: job_bench [--patents 200] [--latency-ms 0,20] [--parallel 1] [--pdf] | --help\n"
    "  the counts take comma-separated lists; every combination is run\n";

struct Options {
    std::vector<int> patents{200};
    std::vector<int> latencies_ms{0, 20};
    std::vector<int> parallel{1};
    bool pdf = false;
};

struct Configuration {
    int patents = 0;
    int parallel = 1;
    bool pdf = false;
    std::chrono::milliseconds latency{0};
};

struct Row {
    Configuration configuration;
    bench::Measured measured;
    std::size_t requests = 0;
    std::size_t connections = 0;
    double gumbo_seconds_per_page = 0;  // gumbo's parse alone on the job's pages
};

// What the fixture serves, for the largest job asked for; a smaller job takes the first patents.
struct Patents {
    std::vector<std::string> numbers;
    std::vector<std::string> pages;
    std::string drawing;
    std::string pdf;
};

// "1,4": counts of at least `least`.
std::vector<int> counts_of(std::string_view list, int least)
{
    std::vector<int> counts;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        int count = 0;
        const auto [rest, error] = std::from_chars(list.data() + start, list.data() + end, count);
        if (error != std::errc() || rest != list.data() + end || count < least)
            throw std::invalid_argument("not a list of counts from " + std::to_string(least) + ": " +
                                        std::string(list));
        counts.push_back(count);
        start = end + 1;
    }
    return counts;
}

Options options_of(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--pdf") {
            options.pdf = true;
            continue;
        }
        if (i + 1 == argc)
            throw std::invalid_argument(std::string(name) + " needs a value");
        const std::string_view list = argv[++i];
        if (name == "--patents")
            options.patents = counts_of(list, 1);
        else if (name == "--latency-ms")
            options.latencies_ms = counts_of(list, 0);
        else if (name == "--parallel")
            options.parallel = counts_of(list, 1);
        else
            throw std::invalid_argument("unknown option " + std::string(name));
    }
    return options;
}

Patents make_patents(int count, const support::TempDir& scratch)
{
    Patents patents;
    for (int i = 0; i < count; ++i) {
        patents.numbers.push_back("TWI" + std::to_string(100000 + i) + "B");
        patents.pages.push_back(bench::generated_patent_page(patents.numbers.back(), i));
    }
    support::write_image(scratch / "drawing.png", drawing_width, drawing_height);
    patents.drawing = support::read_file(scratch / "drawing.png");
    patents.pdf = "%PDF-1.4\n";
    patents.pdf.resize(pdf_size, '%');
    return patents;
}

std::string drawing_target(const std::string& number)
{
    return std::string(token_folder) + number + "/drawing/" + number + "_0001.png";
}

// The viewer the page's 公告說明書 anchor calls.
std::string viewer_target(const std::string& number) { return "/gpss2/gpsskmc/gpssbkm_pdf?!!" + number; }

// Where the address table puts the PDF of TWI<digits>B: TWBN-I<digits>.pdf.
std::string pdf_target(const std::string& number)
{
    return std::string(token_folder) + "pdf/TWBN-" + number.substr(2, number.size() - 3) + ".pdf";
}

void serve(fixture::GpssServer& server, const Patents& patents, const Configuration& configuration)
{
    const std::chrono::milliseconds latency = configuration.latency;
    for (std::size_t i = 0; i < static_cast<std::size_t>(configuration.patents); ++i) {
        const std::string& number = patents.numbers[i];
        server.patent_page(number, {.body = patents.pages[i], .delay_headers = latency});
        server.on("GET", drawing_target(number),
                  {.body = patents.drawing, .content_type = "image/png", .delay_headers = latency});
        if (!configuration.pdf)
            continue;
        server.on("GET", viewer_target(number), {.body = "<html>viewer</html>", .delay_headers = latency});
        server.on("GET", pdf_target(number),
                  {.body = patents.pdf, .content_type = "application/pdf", .delay_headers = latency});
    }
}

// Up to five progress lines of failed patents, or the first five lines when none failed.
std::string failure_lines(const std::string& progress)
{
    std::vector<std::string_view> all, failed;
    for (std::size_t start = 0, end; start < progress.size(); start = end + 1) {
        end = std::min(progress.find('\n', start), progress.size());
        all.push_back(std::string_view(progress).substr(start, end - start));
        if (all.back().find("無法下載") != std::string_view::npos)
            failed.push_back(all.back());
    }
    const std::vector<std::string_view>& shown = failed.empty() ? all : failed;
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(shown.size(), 5); ++i)
        text += "\n  " + std::string(shown[i]);
    return text;
}

Row run_job(const Patents& patents, const Configuration& configuration)
{
    fixture::GpssServer server;
    serve(server, patents, configuration);
    const support::TempDir home;
    std::vector<support::ListRow> rows;
    for (int i = 0; i < configuration.patents; ++i)
        rows.push_back({patents.numbers[static_cast<std::size_t>(i)], "X"});
    support::write_list(home / "list.xlsx", rows);

    std::vector<std::string> arguments{"run", "--list", (home / "list.xlsx").string(),
                                       configuration.pdf ? "--pdf" : "--no-pdf"};
    // The option is left out at 1, so that a build without it can be measured sequentially.
    if (configuration.parallel > 1)
        arguments.insert(arguments.end(), {"--parallel", std::to_string(configuration.parallel)});
    const bench::Measured measured =
        bench::run_measured(PARVENDO_EXECUTABLE, arguments,
                            {{"PARVENDO_HOME", home.path().string()}, {"PARVENDO_GPSS_ORIGIN", server.origin()}},
                            home / "stdout.txt", home / "stderr.txt");
    if (measured.exit_status != 0)
        throw std::runtime_error("parvendo run exited with status " + std::to_string(measured.exit_status) + ":" +
                                 failure_lines(support::read_file(home / "stderr.txt")));
    const double gumbo_seconds =
        bench::gumbo_parse_seconds_per_page(patents.pages, static_cast<std::size_t>(configuration.patents));
    return {configuration, measured, server.requests().size(), server.connections_used(), gumbo_seconds};
}

void print_header()
{
    std::printf("| patents | parallel | PDF | latency | CPU per patent | peak RSS | wall | wall − CPU | requests "
                "| connections | floor | wall / floor | gumbo per page | CPU / gumbo |\n");
    std::printf("|---:|---:|:---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
}

void print_row(const Row& row)
{
    const Configuration& job = row.configuration;
    const bench::Measured& cost = row.measured;
    const double floor = static_cast<double>(row.requests) * std::chrono::duration<double>(job.latency).count();
    char ratio[16] = "—";
    if (floor > 0)
        std::snprintf(ratio, sizeof ratio, "%.2f×", cost.wall_seconds / floor);
    const double cpu_per_patent = cost.cpu_seconds / job.patents;
    std::printf("| %d | %d | %s | %lld ms | %.1f ms | %.0f MiB | %.2f s | %.2f s | %zu | %zu | %.2f s | %s | %.2f ms "
                "| %.2f× |\n",
                job.patents, job.parallel, job.pdf ? "on" : "off", static_cast<long long>(job.latency.count()),
                1000.0 * cpu_per_patent, cost.peak_rss_mib, cost.wall_seconds, cost.wall_seconds - cost.cpu_seconds,
                row.requests, row.connections, floor, ratio, 1000.0 * row.gumbo_seconds_per_page,
                cpu_per_patent / row.gumbo_seconds_per_page);
    std::fflush(stdout);
}

// Runs every combination of the options, a row each; 1 when some configuration failed.
int run_all(const Options& options)
{
    std::vector<Configuration> configurations;
    for (const int count : options.patents)
        for (const int latency : options.latencies_ms)
            for (const int parallel : options.parallel)
                configurations.push_back({.patents = count,
                                          .parallel = parallel,
                                          .pdf = options.pdf,
                                          .latency = std::chrono::milliseconds(latency)});
    const support::TempDir scratch;
    const Patents patents = make_patents(*std::max_element(options.patents.begin(), options.patents.end()), scratch);
    print_header();
    // A configuration that fails, say for an option this build lacks, leaves the others to run.
    int status = 0;
    for (const Configuration& configuration : configurations) {
        try {
            print_row(run_job(patents, configuration));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "job_bench: %d patents, parallel %d: %s\n", configuration.patents,
                         configuration.parallel, error.what());
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = bench::run_as_measurer(argc, argv))
        return *status;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("%s", usage);
        return 0;
    }
    Options options;
    try {
        options = options_of(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "job_bench: %s\n%s", error.what(), usage);
        return 2;
    }
    try {
        return run_all(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "job_bench: %s\n", error.what());
        return 1;
    }
}
