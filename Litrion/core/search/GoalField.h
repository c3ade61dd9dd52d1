#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "Amounts.h"
#include "DistanceField.h"
#include "MoveRule.h"
#include "Solver.h"
#include "SolverGoal.h"

namespace litrion {

// The fewest moves to one goal from every state of one puzzle, found once by a
// search backwards from the goal. After that, whatever state the pupil reaches, the
// figure, the next move and a whole shortest solution are lookups: no search runs
// again until the vessels or the goal change. The answers are the solver's own,
// move for move: at every step the first move in button order that brings the goal
// one move nearer, which is the way the solver's breadth-first search finds first.
class GoalField {
public:
    // A field takes 4 bytes and a bit per state on the faces of the box: at this
    // many no more than one solve of the puzzle may take.
    static constexpr std::uint64_t MaxCells = std::uint64_t{1} << 27;

    // The states a field of `start`'s puzzle has, in the unit of its amounts.
    static std::uint64_t cellsOf(const TBuckets& start);
    // Whether a field can be built for `start`'s puzzle within `maxCells`, and
    // never beyond MaxCells: never for a start the solver refuses.
    static bool fits(const TBuckets& start, std::uint64_t maxCells = MaxCells);

    // `start` must fit(); any state its moves reach is covered.
    GoalField(const TBuckets& start, const SolverGoal& goal);

    // False when `cancel` was set before the field was complete; it is then unusable.
    // `progress` learns now and then how many states have their distance.
    bool build(const std::atomic<bool>* cancel = nullptr, std::atomic<std::uint64_t>* progress = nullptr);
    // Instead of build(): works the search out only as far as `from` (covered), which
    // is enough for solve() and fewest() from there and from every state nearer the
    // goal. Each call goes on from where the last one stopped.
    void reach(const TBuckets& from);
    // Whether build() or reach() has begun the search, and whether it is whole.
    bool begun() const { return Begun; }
    bool complete() const { return Begun && Field.complete(); }

    const SolverGoal& goal() const { return Goal; }
    // Whether this field answers for `from` toward `goal`: the same vessels and
    // goal, and amounts within them on the field's lattice.
    bool covers(const TBuckets& from, const SolverGoal& goal) const;

    // What Solver::solve(from, goal()) gives, for a covered `from`.
    SolveResult solve(const TBuckets& from) const;
    // Only the length of that solution, in constant time.
    FewestMoves fewest(const TBuckets& from) const;

private:
    std::uint32_t distanceOf(const Amounts& units) const;
    Amounts inUnits(const TBuckets& from) const;

    Amounts Capacities;
    std::int32_t Unit;
    SolverGoal Goal;
    MoveRule Rule;  // in units
    DistanceField Field;
    bool Begun = false;
};

} // namespace litrion
