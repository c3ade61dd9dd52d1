// Whole-space exploration by the face-indexed solver, against a plain
// breadth-first search over a hash set of states as the baseline. Explore keeps
// only a seen-bit per cell; a search for a goal also logs how it reached every
// state, so it is measured over the whole space too, with a goal never met.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>

#include "Amounts.h"
#include "FaceIndex.h"
#include "FaceSearch.h"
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

} // namespace

// caps=0: 8-5-3, caps=1: 101-67-29, caps=2: 1000-999-998.
BENCHMARK(FaceSearchExplore)->Apply(explorationCases);
BENCHMARK(FaceSearchKeepingPaths)->Apply(explorationCases);
BENCHMARK(HashSetExplore)->Apply(explorationCases);

BENCHMARK_MAIN();
