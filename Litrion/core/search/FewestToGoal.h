#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "Amounts.h"
#include "GoalField.h"
#include "Solver.h"
#include "SolverGoal.h"

namespace litrion {

// The memory a search of the moves still needed may take at each of its three steps.
struct GoalSearchLimits {
    // The largest field of distances; beyond it every state is searched on its own.
    std::uint64_t fieldCells = GoalField::MaxCells;
    // Such a search numbers the states of up to this many cells, and beyond them keeps
    // only those it meets, within `sparseBytes`.
    std::uint64_t searchCells = SolverOptions::DefaultMaxCells;
    std::uint64_t sparseBytes = SolverOptions::DefaultMaxSparseBytes;
    // The memory of the search for a near goal before the field answers; 0: none.
    // A few hundred thousand states, a tenth of a second: a goal farther than that
    // waits for the field.
    std::uint64_t nearBytes = std::uint64_t{16} << 20;
};

// "Moves still needed": the fewest moves to one goal of one puzzle, for the trainer's
// status line and a teacher's report alike, so that the two never disagree. A goal a
// few moves from the state asked of is searched from it within a small memory; a
// puzzle small enough is searched once, backwards from the goal, and every state is a
// lookup after that; vessels too large for it are searched from each state, keeping
// only the states met. The pieces are here for a caller that runs them on threads of
// its own; from() runs them in turn for one that waits.
class FewestToGoal {
public:
    using Limits = GoalSearchLimits;
    // For a thread that must not wait: a millisecond or two. Larger vessels have an
    // answer only when the goal is a few moves away.
    static constexpr Limits AtOnce{
        std::uint64_t{1} << 15, std::uint64_t{1} << 15, std::uint64_t{1} << 20, std::uint64_t{1} << 20};

    explicit FewestToGoal(const TBuckets& start, const SolverGoal& goal, Limits limits = {});

    const Limits& limits() const { return Bounds; }
    // Whether one field answers every state of the puzzle.
    bool byField() const { return !Goal.needsPlainSearch() && GoalField::fits(Start, Bounds.fieldCells); }
    // That field, not yet searched; only when byField().
    std::shared_ptr<GoalField> newField() const { return std::make_shared<GoalField>(Start, Goal); }
    // A goal near `from`; nothing when the search spent its memory, or was cancelled,
    // before it could tell.
    std::optional<SolutionStream> near(const TBuckets& from, const std::atomic<bool>* cancel = nullptr) const;
    // A shortest way from `from` when there is no field: a stream, since a two-vessel way
    // of billions of moves is measured, not made.
    SolutionStream search(const TBuckets& from, const std::atomic<bool>* cancel = nullptr,
        std::atomic<std::uint64_t>* progress = nullptr) const;

    // The three in turn. None when the goal cannot be reached from `from` or the search
    // declined. Once a state was too far for a near goal, the one field answers every
    // later question, only as far back from the goal as the farthest state asked of:
    // every file of a class reads its answers from that one search.
    std::optional<int> from(const TBuckets& from, const std::atomic<bool>* cancel = nullptr) const;

private:
    TBuckets Start;
    SolverGoal Goal;
    Limits Bounds;
    mutable std::shared_ptr<GoalField> Field;
};

} // namespace litrion
