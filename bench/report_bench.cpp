// Builds and saves reports of growing size, each patent with its drawing,
// and reports the time and the process's peak memory after each size; the
// time per patent should stay flat as the report grows.

#include <engine/job/job.hpp>
#include <engine/report/report.hpp>

#include <support/images.hpp>
#include <support/temp_dir.hpp>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Patents take the drawings in turn: patent 45 gets drawing 45 % 20 = 5.
constexpr int distinct_drawings = 20;

// The high-water mark of the whole process so far, converted from Linux's KiB. It never falls,
// even after a report is freed.
double peak_memory_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The drawings and the abstract are made before the loop over `state`, so their cost stays out of
// the measured time.
void BuildAndSaveReport(benchmark::State& state)
{
    const auto patents = static_cast<int>(state.range(0));
    support::TempDir folder;
    std::vector<std::filesystem::path> drawings;
    for (int i = 0; i < distinct_drawings; ++i) {
        drawings.push_back(folder / ("drawing" + std::to_string(i) + ".png"));
        // The widths run from 800 to 819, so no two drawings are the same image.
        support::write_image(drawings.back(), 800 + i, 600);
    }
    const std::filesystem::path template_path = morlain::current_environment().default_template;
    const std::string abstract(600, 'a');

    for ([[maybe_unused]] auto iteration : state) {
        morlain::Report report = morlain::Report::open(template_path);
        for (int i = 0; i < patents; ++i) {
            report.append_patent({.number = "TWI" + std::to_string(100000 + i) + "B",
                                  .title = "具有散熱結構之電子裝置 " + std::to_string(i),
                                  .relevance = "X",
                                  .applicant = "華星電子股份有限公司",
                                  .application_day = "2021年03月15日",
                                  .publication_day = "2022年01月01日",
                                  .abstract = abstract,
                                  .drawing_path = drawings[static_cast<std::size_t>(i % distinct_drawings)],
                                  .page_break_before = i != 0});
        }
        report.finish({.date = std::chrono::year{2026} / std::chrono::March / std::chrono::day{5}});
        const auto written = report.save(folder.path(), morlain::report_name);
        // Deleting the saved file is not part of building a report, so the clock stops for it.
        state.PauseTiming();
        std::filesystem::remove(written);
        state.ResumeTiming();
    }
    state.counters["patents"] = patents;
    // The rate flag gives patents per second over all iterations and kInvert turns it into seconds
    // per patent: 500 patents in 2 s give 0.004 s.
    state.counters["time_per_patent"] = benchmark::Counter(
        static_cast<double>(patents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_MiB"] = peak_memory_mib();
}

// The sizes have to ascend, because a smaller one run after a larger would show the larger one's
// peak memory.
BENCHMARK(BuildAndSaveReport)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
