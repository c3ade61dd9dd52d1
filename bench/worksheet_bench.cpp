// A worksheet of new tasks as a teacher asks for it: twenty tasks of 8 to 12 fewest
// moves, made while the dialog waits; the goal is under two seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "GoalReport.h"
#include "Worksheet.h"

namespace {

void BM_Goal31_TwentyTasksAgainstTwoSeconds(benchmark::State& state)
{
    litrion::WorksheetOptions options;
    options.count = 20;
    options.minFewest = 8;
    options.maxFewest = 12;
    std::vector<double> seconds;
    std::size_t made = 0;
    for (auto _ : state) {
        // Three seeds, the median taken: one that met a busy machine does not decide.
        std::vector<double> runs;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            options.seed = seed + 100 * static_cast<std::uint64_t>(seconds.size());
            const auto begin = std::chrono::steady_clock::now();
            const litrion::Worksheet sheet = litrion::makeWorksheet(options);
            runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            made = sheet.tasks.size();
            benchmark::DoNotOptimize(sheet.tasks.data());
        }
        seconds.push_back(litrion::bench::median(runs));
    }
    state.counters["tasks"] = static_cast<double>(made);
    litrion::bench::reportGoal(state, "time", 1000 * litrion::bench::median(seconds), 2000, "ms", 1.0);
}

} // namespace

BENCHMARK(BM_Goal31_TwentyTasksAgainstTwoSeconds)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
