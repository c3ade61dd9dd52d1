// Whole-space exploration by the face-indexed solver, against a plain
// breadth-first search over a hash set of states as the baseline. Explore keeps
// only a seen-bit per cell; a search for a goal also logs how it reached every
// state, so it is measured over the whole space too, with a goal never met.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "Amounts.h"
#include "FaceIndex.h"
#include "FaceSearch.h"
#include "GoalField.h"
#include "Grade.h"
#include "GoalReport.h"
#include "MoveRule.h"
#include "Operation.h"
#include "Solver.h"

namespace {

using litrion::Amounts;
using litrion::TBuckets;

constexpr std::array<Amounts, 3> Capacities = {{{8, 5, 3}, {101, 67, 29}, {1000, 999, 998}}};

// range(0): which capacities; range(1): 0 starts all empty, 1 with A full.
TBuckets startOf(const benchmark::State& state)
{
    const Amounts& capacities = Capacities[static_cast<std::size_t>(state.range(0))];
    TBuckets buckets;
    for (std::size_t i = 0; i < 3; ++i)
        buckets[i] = {0, capacities[i], std::string(1, static_cast<char>('A' + i))};
    if (state.range(1) == 1)
        buckets[litrion::VesselA].Water = capacities[litrion::VesselA];
    return buckets;
}

void reportStates(benchmark::State& state, std::uint64_t states, double bytes)
{
    state.counters["states"] = static_cast<double>(states);
    state.counters["bytes_per_state"] = bytes / static_cast<double>(states);
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsIterationInvariantRate);
}

void FaceSearchExplore(benchmark::State& state)
{
    const TBuckets start = startOf(state);
    const litrion::Solver solver;
    litrion::ExploreStats stats;
    for (auto _ : state) {
        const litrion::ExploreResult result = solver.explore(start);
        if (result.failure) {
            state.SkipWithError(result.failure->message.c_str());
            return;
        }
        stats = result.stats;
        benchmark::DoNotOptimize(stats);
    }
    reportStates(state, stats.states, static_cast<double>(stats.bytes));
    state.counters["depth"] = stats.maxDepth;
}

void FaceSearchKeepingPaths(benchmark::State& state)
{
    const TBuckets start = startOf(state);
    const Amounts capacities = litrion::capacitiesOf(start);
    if (litrion::FaceIndex::cellCount(capacities) > litrion::SolverOptions::DefaultMaxCells) {
        state.SkipWithError("too large");
        return;
    }
    const litrion::SolverGoal never = litrion::SolverGoal::exactState({-1, -1, -1});
    std::uint64_t states = 0;
    double bytes = 0;
    for (auto _ : state) {
        litrion::FaceSearch search(capacities, litrion::waterOf(start));
        benchmark::DoNotOptimize(search.run(&never, nullptr));
        states = search.visitedCount();
        bytes = static_cast<double>(search.bytesUsed());
    }
    reportStates(state, states, bytes);
}

std::uint64_t packed(const Amounts& water)
{
    // The benchmark's amounts stay below 2^21.
    return static_cast<std::uint64_t>(water[0]) << 42 | static_cast<std::uint64_t>(water[1]) << 21
        | static_cast<std::uint64_t>(water[2]);
}

// The obvious solution: a queue, a hash set of seen states, and the buttons' own rules.
std::unordered_set<std::uint64_t> hashSetExplore(const TBuckets& start)
{
    std::unordered_set<std::uint64_t> seen{packed(litrion::waterOf(start))};
    std::deque<Amounts> queue{litrion::waterOf(start)};
    TBuckets buckets = start;
    while (!queue.empty()) {
        const Amounts current = queue.front();
        queue.pop_front();
        for (litrion::Operation op : litrion::AllOperations) {
            for (std::size_t i = 0; i < 3; ++i)
                buckets[i].Water = current[i];
            if (litrion::isRefused(buckets, op))
                continue;
            litrion::applyOperation(buckets, op);
            const Amounts next = litrion::waterOf(buckets);
            if (seen.insert(packed(next)).second)
                queue.push_back(next);
        }
    }
    return seen;
}

void HashSetExplore(benchmark::State& state)
{
    const TBuckets start = startOf(state);
    std::uint64_t states = 0;
    double bytes = 0;
    for (auto _ : state) {
        const std::unordered_set<std::uint64_t> seen = hashSetExplore(start);
        states = seen.size();
        // A lower bound: one key and one link per node plus the bucket array, no allocator overhead.
        bytes = static_cast<double>(seen.size() * (sizeof(std::uint64_t) + sizeof(void*))
            + seen.bucket_count() * sizeof(void*));
    }
    reportStates(state, states, bytes);
}

void explorationCases(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"caps", "fullA"})->Unit(benchmark::kMillisecond);
    for (std::int64_t caps = 0; caps < static_cast<std::int64_t>(Capacities.size()); ++caps)
        for (std::int64_t fullA : {0, 1})
            bench->Args({caps, fullA});
}

// ---- The coach's goals, each measured against its anchor in the same run.

TBuckets emptyPuzzle(const Amounts& capacities)
{
    TBuckets buckets;
    for (std::size_t i = 0; i < 3; ++i)
        buckets[i] = {0, capacities[i], std::string(1, static_cast<char>('A' + i))};
    return buckets;
}

Amounts descending(std::int32_t n)
{
    return {n, n - 1, n - 2};
}

double secondsOf(const std::function<void()>& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Half of A in n-(n-1)-(n-2) is far from the empty start: the solve from the start
// then searches most of the states, as the coach's goal field does.
litrion::SolverGoal farGoal(const TBuckets& start)
{
    return litrion::SolverGoal::anyVessel(start[litrion::VesselA].MaxWater / 2);
}

// Building the fewest moves to the goal from every state, against one solve of the
// puzzle from its start: the goal is a ratio of at most 1.
void BM_Goal1_FieldBuildAgainstOneSolve(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(static_cast<std::int32_t>(state.range(0))));
    double field = 0;
    double solve = 0;
    for (auto _ : state) {
        solve += secondsOf([&] { benchmark::DoNotOptimize(litrion::Solver().solve(start, farGoal(start))); });
        field += secondsOf([&] {
            litrion::GoalField built(start, farGoal(start));
            benchmark::DoNotOptimize(built.build());
        });
    }
    const double runs = static_cast<double>(state.iterations());
    litrion::bench::reportGoal(state, "time", 1000 * field / runs, 1000 * solve / runs, "ms", 1.0);
}

// After the field is built, what a move costs the coach: the figure before and
// after it for the verdict, and the hint's way on, against one frame of 60 Hz.
void BM_Goal1_CoachMoveAfterField(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(static_cast<std::int32_t>(state.range(0))));
    litrion::GoalField field(start, farGoal(start));
    field.build();
    // A walk of moves that the pupil might make: fill, pour, pour, in turn.
    const litrion::Operation walk[] = {litrion::Operation::FillA, litrion::Operation::AtoB, litrion::Operation::BtoC,
        litrion::Operation::EmptyC, litrion::Operation::BtoC, litrion::Operation::AtoB};
    const litrion::MoveRule rule(litrion::capacitiesOf(start));
    TBuckets at = start;
    std::size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        const Amounts next = *rule.next(litrion::waterOf(at), walk[step++ % std::size(walk)]);
        seconds += secondsOf([&] {
            benchmark::DoNotOptimize(field.fewest(at));
            for (std::size_t i = 0; i < 3; ++i)
                at[i].Water = next[i];
            benchmark::DoNotOptimize(field.fewest(at));
            benchmark::DoNotOptimize(field.solve(at));
        });
    }
    constexpr double FrameUs = 1e6 / 60;
    litrion::bench::reportGoal(state, "move", 1e6 * seconds / static_cast<double>(state.iterations()), FrameUs, "us",
        1.0);
}

// 4000-3999-3998 to 5 litres is 7 moves from the start: a class report asks the
// fewest moves from the start and from where a pupil stopped, against one solve from
// the start. A near goal must not cost the search back over the whole puzzle.
void BM_Goal1_NearGoalGradeAgainstOneSolve(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(4000));
    const litrion::SolverGoal goal = litrion::SolverGoal::anyVessel(5);
    TBuckets stopped = start;
    stopped[litrion::VesselA].Water = 1;
    stopped[litrion::VesselB].Water = 3999;
    double grade = 0;
    double solve = 0;
    for (auto _ : state) {
        solve += secondsOf([&] { benchmark::DoNotOptimize(litrion::Solver().solve(start, goal)); });
        grade += secondsOf([&] {
            const litrion::FewestToGoal fewest(start, goal);
            benchmark::DoNotOptimize(fewest.from(start));
            benchmark::DoNotOptimize(fewest.from(stopped));
        });
    }
    const double runs = static_cast<double>(state.iterations());
    litrion::bench::reportGoal(state, "time", 1000 * grade / runs, 1000 * solve / runs, "ms", 1.0);
}

// 40000000-39999999-39999998 to 5 litres is 9 moves: too many states to number,
// found by the search that keeps only those it meets. Its anchor is one solve of
// 1000-999-998; it should take far less.
void BM_Goal4_SparseNearGoalAgainstOneSolve(benchmark::State& state)
{
    const TBuckets huge = emptyPuzzle(descending(40'000'000));
    const TBuckets thousand = emptyPuzzle(descending(1000));
    double sparse = 0;
    double anchor = 0;
    std::uint64_t moves = 0;
    for (auto _ : state) {
        anchor += secondsOf([&] { benchmark::DoNotOptimize(litrion::Solver().solve(thousand, farGoal(thousand))); });
        sparse += secondsOf([&] { moves = litrion::Solver().solve(huge, litrion::SolverGoal::anyVessel(5)).moves(); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["moves"] = static_cast<double>(moves);
    litrion::bench::reportGoal(state, "time", 1000 * sparse / runs, 1000 * anchor / runs, "ms", 1.0);
}

// Cost per state of the solver on n-(n-1)-(n-2), 6(n-1)^2 states, against the
// same cost at n = 1000 in the same run: the goal is a ratio of at most 1.2.
// The medians of three pairs: one search that met a busy machine does not decide.
void BM_Goal6_SolverCostPerStateAgainstThousand(benchmark::State& state)
{
    const auto perState = [](std::int32_t n) {
        const TBuckets start = emptyPuzzle(descending(n));
        const litrion::SolverGoal never = litrion::SolverGoal::exactState({-1, -1, -1});
        const Amounts capacities = litrion::capacitiesOf(start);
        std::uint64_t states = 0;
        const double seconds = secondsOf([&] {
            litrion::FaceSearch search(capacities, litrion::waterOf(start));
            benchmark::DoNotOptimize(search.run(&never, nullptr));
            states = search.visitedCount();
        });
        return seconds / static_cast<double>(states);
    };
    std::vector<double> anchor, measured;
    for (auto _ : state) {
        anchor.push_back(perState(1000));
        measured.push_back(perState(static_cast<std::int32_t>(state.range(0))));
    }
    using litrion::bench::median;
    litrion::bench::reportGoal(state, "state", 1e9 * median(measured), 1e9 * median(anchor), "ns", 1.2);
}

// ---- The search near the machine's limit, each goal against its anchor in the same run.

// The processor time of this thread, system time included: a search runs on one thread,
// and on a machine that others share the clock on the wall counts their work too.
double cpuSecondsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
    };
    const double begin = now();
    work();
    return now() - begin;
}

// One solve of 1000-999-998 to 501 litres and to one of the farthest states, against
// the textbook search of the whole puzzle above: at least 300 times as fast, a ratio
// of at most 1/300. The solves take the medians of three, the textbook search one run;
// all in processor time.
void BM_Goal1_SolveAgainstTextbookSearch(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(1000));
    const litrion::SolverGoal near = litrion::SolverGoal::anyVessel(501);
    const litrion::SolverGoal far = litrion::SolverGoal::exactState({0, 500, 500});
    std::vector<double> textbook, toNear, toFar;
    std::uint64_t farMoves = 0;
    for (auto _ : state) {
        textbook.push_back(cpuSecondsOf([&] { benchmark::DoNotOptimize(hashSetExplore(start).size()); }));
        for (int run = 0; run < 3; ++run) {
            toNear.push_back(cpuSecondsOf([&] { benchmark::DoNotOptimize(litrion::Solver().solve(start, near)); }));
            toFar.push_back(cpuSecondsOf([&] { farMoves = litrion::Solver().solve(start, far).moves(); }));
        }
    }
    using litrion::bench::median;
    state.counters["far_moves"] = static_cast<double>(farMoves);
    litrion::bench::reportGoal(state, "to501", 1000 * median(toNear), 1000 * median(textbook), "ms", 1.0 / 300);
    litrion::bench::reportGoal(state, "far", 1000 * median(toFar), 1000 * median(textbook), "ms", 1.0 / 300);
}

// A solve that searches the whole of n-(n-1)-(n-2), by the processor time per state it
// reaches, against 10 ns. The medians of three: one search that met a busy machine does
// not decide.
void BM_Goal1_SolveTimePerState(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(static_cast<std::int32_t>(state.range(0))));
    const Amounts capacities = litrion::capacitiesOf(start);
    const litrion::SolverGoal never = litrion::SolverGoal::exactState({-1, -1, -1});
    std::vector<double> perState;
    for (auto _ : state) {
        std::uint64_t states = 0;
        const double seconds = cpuSecondsOf([&] {
            litrion::FaceSearch search(capacities, litrion::waterOf(start));
            benchmark::DoNotOptimize(search.run(&never, nullptr));
            states = search.visitedCount();
        });
        perState.push_back(seconds / static_cast<double>(states));
    }
    litrion::bench::reportGoal(state, "state", 1e9 * litrion::bench::median(perState), 10.0, "ns", 1.0);
}

// 20000-19999-19998, 2.4·10^9 states, solved exactly toward a far goal in a process of
// its own: its peak memory against 2 GB.
void BM_Goal2_DenseSearchMemory(benchmark::State& state)
{
    const TBuckets start = emptyPuzzle(descending(20000));
    const litrion::SolverGoal goal = litrion::SolverGoal::anyVessel(10001);
    double peakMiB = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const litrion::SolveResult result = litrion::Solver().solve(start, goal);
            _exit(result.solved() ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the search of 20000-19999-19998 failed");
            return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
    }
    state.counters["seconds"] = seconds;
    litrion::bench::reportGoal(state, "memory", peakMiB, 2048.0, "MiB", 1.0);
}

} // namespace

// caps=0: 8-5-3, caps=1: 101-67-29, caps=2: 1000-999-998.
BENCHMARK(FaceSearchExplore)->Apply(explorationCases);
BENCHMARK(FaceSearchKeepingPaths)->Apply(explorationCases);
BENCHMARK(HashSetExplore)->Apply(explorationCases);

BENCHMARK(BM_Goal1_FieldBuildAgainstOneSolve)->ArgName("n")->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal1_CoachMoveAfterField)->ArgName("n")->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Goal1_NearGoalGradeAgainstOneSolve)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal4_SparseNearGoalAgainstOneSolve)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal6_SolverCostPerStateAgainstThousand)->ArgName("n")->Arg(2000)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Goal1_SolveAgainstTextbookSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal1_SolveTimePerState)->ArgName("n")->Arg(1000)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal2_DenseSearchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
