// Two-vessel puzzles worked out by number theory, against one solve of the same
// question by the breadth-first search over the faces that answered them before.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FaceIndex.h"
#include "FaceSearch.h"
#include "GoalReport.h"
#include "Solver.h"
#include "TwoVessel.h"

namespace {

using litrion::Amounts;
using litrion::SolverGoal;
using litrion::TwoVessel;

struct Question {
    Amounts capacities;
    SolverGoal goal;
};

// The two of issue's size: 20 million and 66 million states for the search.
const std::vector<Question> Questions = {
    {{10'000'019, 9'999'991, 0}, SolverGoal::anyVessel(1)},
    {{33'000'000, 32'999'999, 0}, SolverGoal::anyVessel(16'500'000)},
};

// The search as the solver ran it for two vessels: the whole face index, one search.
struct Searched {
    double seconds = 0;
    std::uint64_t bytes = 0;
    std::size_t moves = 0;
};

Searched searchOnce(const Question& question)
{
    const auto begin = std::chrono::steady_clock::now();
    litrion::FaceSearch search(question.capacities, {0, 0, 0});
    search.run(&question.goal, nullptr);
    Searched result;
    result.moves = search.pathToGoal().size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    result.bytes = search.bytesUsed();
    return result;
}

// Fewest moves and the next move, from the start and from a state far along the way.
void BM_TwoVesselQuery(benchmark::State& state)
{
    const Question& question = Questions[static_cast<std::size_t>(state.range(0))];
    const std::optional<TwoVessel> two = TwoVessel::of(question.capacities);
    const Amounts start{0, 0, 0};
    for (auto _ : state) {
        std::optional<TwoVessel::Path> path = two->path(start, question.goal);
        benchmark::DoNotOptimize(path->size());
        benchmark::DoNotOptimize(path->next());
    }
    state.counters["moves"] = static_cast<double>(two->fewestMoves(start, question.goal).value_or(0));
}
BENCHMARK(BM_TwoVesselQuery)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Every move of a long solution, as `litrion-tool solve` writes them.
void BM_TwoVesselStream(benchmark::State& state)
{
    const Question& question = Questions[1];
    const std::optional<TwoVessel> two = TwoVessel::of(question.capacities);
    std::uint64_t moves = 0;
    for (auto _ : state) {
        std::optional<TwoVessel::Path> path = two->path({0, 0, 0}, question.goal);
        moves = path->size();
        while (path->left() > 0)
            benchmark::DoNotOptimize(path->next());
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["ns_per_move"] = benchmark::Counter(static_cast<double>(moves) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TwoVesselStream)->Unit(benchmark::kMillisecond)->Iterations(3);

// The goal: a query in microseconds and constant memory where one search took seconds
// and hundreds of megabytes, with the same number of moves.
void BM_Goal3_TwoVesselsAgainstOneSolve(benchmark::State& state)
{
    const Question& question = Questions[static_cast<std::size_t>(state.range(0))];
    const std::optional<TwoVessel> two = TwoVessel::of(question.capacities);
    std::uint64_t moves = 0;
    double worked = 0;
    constexpr int Queries = 1000;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < Queries; ++i) {
            std::optional<TwoVessel::Path> path = two->path({0, 0, 0}, question.goal);
            moves = path->size();
            benchmark::DoNotOptimize(path->next());
        }
        worked = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / Queries;
    }
    const Searched searched = searchOnce(question);
    if (searched.moves != moves)
        state.SkipWithError("the search and the arithmetic disagree on the fewest moves");
    litrion::bench::reportGoal(state, "time", worked * 1e6, searched.seconds * 1e6, "us", 0.001);
    litrion::bench::reportGoal(state, "memory", static_cast<double>(sizeof(TwoVessel::Path)),
        static_cast<double>(searched.bytes), "B", 0.001);
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_Goal3_TwoVesselsAgainstOneSolve)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
