#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Amounts.h"
#include "Buckets.h"
#include "Operation.h"
#include "SolverGoal.h"

namespace litrion {

enum class SolverReason {
    // The puzzle or the goal cannot be searched at all.
    NegativeCapacity,
    StartOutOfRange,
    BadGoal,
    TooLarge,
    Cancelled,
    // The goal can never be reached.
    AboveCapacity,
    NotGcdMultiple,
    NotReachable,
};

struct SolverFailure {
    SolverReason reason;
    std::string message;  // ready to show to the user

    // The goal can never be reached; otherwise the search did not run or did not finish,
    // and the goal may well be reachable.
    bool unreachable() const
    {
        return reason == SolverReason::AboveCapacity || reason == SolverReason::NotGcdMultiple
            || reason == SolverReason::NotReachable;
    }
};

// Why the amounts `water` are no start for vessels of `capacities`, if they are not.
std::optional<SolverFailure> startProblem(const Amounts& capacities, const Amounts& water);

struct SolveResult {
    std::vector<Operation> ops;  // a shortest solution; empty when the goal is met already
    std::optional<SolverFailure> failure;

    bool solved() const { return !failure; }
};

struct ExploreStats {
    std::uint64_t states = 0;    // distinct reachable states, the start included
    std::uint32_t maxDepth = 0;  // fewest moves to the farthest of them
    std::uint64_t bytes = 0;     // memory the search held at its peak
};

struct ExploreResult {
    ExploreStats stats;
    std::optional<SolverFailure> failure;
};

struct SolverOptions {
    // A search takes a bit per face cell and 8 bytes per state it reaches, so 2^27
    // cells stay within about 1 GiB even when every one of them is reachable: the
    // most a desktop trainer should take.
    static constexpr std::uint64_t DefaultMaxCells = std::uint64_t{1} << 27;

    std::uint64_t maxCells = DefaultMaxCells;
    // When set to true from another thread, a running search stops with Cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Now and then the number of states reached so far, for another thread to show.
    std::atomic<std::uint64_t>* progress = nullptr;
};

// Filling, emptying and pouring only ever move whole multiples of the greatest
// common divisor of the capacities and the amounts already there, so every amount
// stays such a multiple. It is at least 1 so it can always serve as a unit.
std::int32_t commonUnit(const Amounts& capacities, const Amounts& water);

// Shortest solutions of the puzzle by breadth-first search over every state the
// twelve buttons can reach. For the live "moves still needed" and the hint, the
// length of ops and its first move are what the window wants.
class Solver {
public:
    explicit Solver(SolverOptions options = {});

    SolveResult solve(const TBuckets& start, const SolverGoal& goal) const;
    // The most states a search from `start` can reach: the measure of its time and memory.
    static std::uint64_t statesAtMost(const TBuckets& start);
    ExploreResult explore(const TBuckets& start) const;

private:
    std::optional<SolverFailure> checkSize(const Amounts& capacities) const;

    SolverOptions Options;
};

} // namespace litrion
