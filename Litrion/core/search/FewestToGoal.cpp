/*
 * Answers "how many moves are still needed" for one puzzle by choosing among three searches: a
 * near search within a small memory, a shared field searched backwards from the goal, and a full
 * solver stream from the state asked of. from() ties them together. The field is made on the first
 * call that needs one and kept in a mutable member, so every later call, including through a const
 * object, reuses it.
 */
#include "FewestToGoal.h"

namespace litrion {

FewestToGoal::FewestToGoal(const TBuckets& start, const SolverGoal& goal, Limits limits)
    : Start(start)
    , Goal(goal)
    , Bounds(limits)
{
}

std::optional<SolutionStream> FewestToGoal::near(const TBuckets& from, const std::atomic<bool>* cancel) const
{
    // A zero budget turns the near search off, and from() then goes straight to the field.
    if (Bounds.nearBytes == 0)
        return std::nullopt;
    return searchNear(from, Goal, Bounds.nearBytes, cancel);
}

SolutionStream FewestToGoal::search(const TBuckets& from, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress) const
{
    // The solver's defaults are replaced by this object's limits, so how deep a per-state search
    // may go depends on which Limits it was built with.
    SolverOptions options;
    options.maxCells = Bounds.searchCells;
    options.maxSparseBytes = Bounds.sparseBytes;
    options.cancel = cancel;
    options.progress = progress;
    return Solver(options).stream(from, Goal);
}

std::optional<int> FewestToGoal::from(const TBuckets& from, const std::atomic<bool>* cancel) const
{
    if (!Field && byField())
        Field = newField();
    FewestMoves fewest;
    if (Field && Field->covers(from, Goal)) {
        // Even a few layers back from the goal can cover much of the puzzle, where a
        // near goal is found at once from the state itself.
        std::optional<SolutionStream> nearWay;
        // The near search is tried only while the field has not begun; once it has, reach() goes
        // on from where it stopped, which is cheaper than a new search.
        if (!Field->begun())
            nearWay = near(from, cancel);
        if (nearWay) {
            fewest = FewestMoves::of(*nearWay);
        } else {
            Field->reach(from);
            fewest = Field->fewest(from);
        }
    } else {
        fewest = FewestMoves::of(search(from, cancel));
    }
    if (!fewest.solved())
        return std::nullopt;
    return fewest.movesSaturated();
}

} // namespace litrion
