#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Amounts.h"
#include "Buckets.h"
#include "Operation.h"
#include "SolverGoal.h"
#include "TwoVessel.h"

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

class SolutionStream;

struct SolveResult {
    // A shortest solution, empty when the goal is met already; only its first moves
    // when it is longer than SolverOptions::heldMoves.
    std::vector<Operation> ops;
    std::optional<SolverFailure> failure;
    std::uint64_t beyond = 0;  // moves of the solution after those in ops

    bool solved() const { return !failure; }
    std::uint64_t moves() const { return ops.size() + beyond; }
    // For counts kept in an int: a solution of more moves than an int holds says INT_MAX.
    int movesSaturated() const;

    // The solution `way` hands out, holding up to `heldMoves` of its moves.
    static SolveResult of(SolutionStream way, std::uint64_t heldMoves);
};

// A shortest solution handed out move by move. A two-vessel solution is worked out as
// it is read and may run to billions of moves that are never held; any other is the
// search's finished result.
class SolutionStream {
public:
    explicit SolutionStream(SolverFailure failure) : Failure(std::move(failure)) {}
    explicit SolutionStream(std::vector<Operation> ops) : Held(std::move(ops)), HeldSize(Held.size()) {}
    explicit SolutionStream(TwoVessel::Path path) : Worked(path), WorkedFrom(std::move(path)) {}

    const std::optional<SolverFailure>& failure() const { return Failure; }
    bool solved() const { return !Failure; }
    std::uint64_t size() const { return Worked ? Worked->size() : HeldSize; }
    std::uint64_t left() const { return Worked ? Worked->left() : HeldSize - Read; }
    // The next move; only while left() is above zero.
    Operation next() { return Worked ? Worked->next() : Held[Read++]; }
    // Up to `most` of the moves left, taken out of the stream.
    std::vector<Operation> take(std::uint64_t most);
    // Back to the first move, to hand the solution out again (not after take()).
    void rewind()
    {
        Read = 0;
        Worked = WorkedFrom;
    }

private:
    std::optional<SolverFailure> Failure;
    std::vector<Operation> Held;
    std::size_t HeldSize = 0;
    std::size_t Read = 0;
    std::optional<TwoVessel::Path> Worked;
    std::optional<TwoVessel::Path> WorkedFrom;
};

// "Из этого начального состояния цель не достичь никакими ходами"
SolverFailure notReachable();

// What a solve settles before any search: a puzzle or goal it cannot take, a goal
// met already or one move away, one that can never be reached, or any goal of two
// vessels. Nothing when only a search can tell. Cheap: every search of the goal asks
// it first.
std::optional<SolutionStream> answerWithoutSearch(const TBuckets& start, const SolverGoal& goal);

// A search from `start` that keeps only the states it meets and stops once they
// would take more than `budgetBytes`: a goal a few moves away is found at once however
// large the vessels, where numbering every state would cost the whole puzzle.
// Nothing when the budget ran out, or `cancel` was set, before the search could tell.
std::optional<SolutionStream> searchNear(const TBuckets& start, const SolverGoal& goal, std::uint64_t budgetBytes,
    const std::atomic<bool>* cancel = nullptr);

// The length of a shortest solution without its moves.
struct FewestMoves {
    std::uint64_t moves = 0;
    std::optional<SolverFailure> failure;

    bool solved() const { return !failure; }
    // As SolveResult::movesSaturated().
    int movesSaturated() const { return static_cast<int>(std::min<std::uint64_t>(moves, INT_MAX)); }
    static FewestMoves of(const SolveResult& result) { return {result.moves(), result.failure}; }
    static FewestMoves of(const SolutionStream& way) { return {way.size(), way.failure()}; }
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
    // A search takes a bit per face cell, and toward a goal a byte per state it
    // reaches, or half a byte on puzzles of more than FaceSearch::HalfLogFrom cells:
    // 3·10^9 cells stay within 2 GB even when every one of them is reachable, the
    // most a desktop trainer should take; 20000-19999-19998 has 2.4·10^9.
    static constexpr std::uint64_t DefaultMaxCells = 3'000'000'000;

    static constexpr std::uint64_t DefaultHeldMoves = std::uint64_t{1} << 27;

    // Beyond maxCells a search keeps only the states it meets, and gives up when
    // they would take more than this.
    static constexpr std::uint64_t DefaultMaxSparseBytes = std::uint64_t{1} << 30;

    std::uint64_t maxCells = DefaultMaxCells;
    // A solution longer than this keeps only its first moves in SolveResult::ops, a
    // byte each; only a two-vessel solution, which is never searched, can be.
    std::uint64_t heldMoves = DefaultHeldMoves;
    std::uint64_t maxSparseBytes = DefaultMaxSparseBytes;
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
// twelve buttons can reach: over all the faces of the box when they fit in maxCells,
// else over the states met so far within maxSparseBytes; with two vessels, by
// TwoVessel's arithmetic at once. For the live "moves still needed" and the hint, the
// length of the solution and its first moves are what the window wants.
class Solver {
public:
    explicit Solver(SolverOptions options = {});

    SolveResult solve(const TBuckets& start, const SolverGoal& goal) const;
    SolutionStream stream(const TBuckets& start, const SolverGoal& goal) const;
    // The most states a solution from `start` has to visit: the measure of its time and
    // memory. Two vessels visit none but the start.
    static std::uint64_t statesAtMost(const TBuckets& start);
    const SolverOptions& options() const { return Options; }
    ExploreResult explore(const TBuckets& start) const;

private:
    std::optional<SolverFailure> checkSize(const Amounts& capacities) const;
    SolutionStream solveSparsely(const Amounts& capacities, const Amounts& water, const SolverGoal& goal) const;

    SolverOptions Options;
};

} // namespace litrion
