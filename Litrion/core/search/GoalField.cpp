/*
 * Holds the fewest moves to one goal over a puzzle whose amounts are all divided by their common
 * unit, so the distance table spans the smallest lattice. The constructor fixes vessels, unit and
 * goal. build() fills the whole table, while reach() fills it only as far as a state asked of.
 * solve() and fewest() let answerWithoutSearch() settle the trivial and impossible cases first,
 * then read distances. Begun records that one of build() or reach() has started the backward
 * search.
 */
#include "GoalField.h"

#include <algorithm>

#include "FaceIndex.h"

namespace litrion {

namespace {

std::int32_t unitOf(const TBuckets& start)
{
    // Example: capacities 6, 9, 12 with water 3, 0, 0 give unit 3, so the field spans capacities
    // 2, 3, 4.
    return commonUnit(capacitiesOf(start), waterOf(start));
}

} // namespace

std::uint64_t GoalField::cellsOf(const TBuckets& start)
{
    // The cell count is taken after scaling, so vessels with many litres still fit when they share
    // a large unit.
    return FaceIndex::cellCount(scaledDown(capacitiesOf(start), unitOf(start)));
}

bool GoalField::fits(const TBuckets& start, std::uint64_t maxCells)
{
    // Two vessels are answered by arithmetic at once and need no field.
    return !startProblem(capacitiesOf(start), waterOf(start)) && !TwoVessel::of(capacitiesOf(start))
        && cellsOf(start) <= std::min({maxCells, MaxCells, FaceIndex::MaxSearchCells});
}

GoalField::GoalField(const TBuckets& start, const SolverGoal& goal)
    : Capacities(capacitiesOf(start))
    , Unit(unitOf(start))
    , Goal(goal)
    , Rule(scaledDown(Capacities, Unit))
    , Field(scaledDown(Capacities, Unit), scaledDown(waterOf(start), Unit))
{
}

bool GoalField::build(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress)
{
    Begun = true;
    return Field.computeTowardGoal(Goal.inUnits(Unit), cancel, progress);
}

void GoalField::reach(const TBuckets& from)
{
    // Only the first reach() starts the search toward the goal; later calls, and calls after
    // build(), continue from the current point.
    if (!Begun)
        Field.beginTowardGoal(Goal.inUnits(Unit));
    Begun = true;
    Field.advanceUntil(inUnits(from));
}

bool GoalField::covers(const TBuckets& from, const SolverGoal& goal) const
{
    if (goal != Goal || capacitiesOf(from) != Capacities)
        return false;
    const Amounts water = waterOf(from);
    // An amount off the lattice would be truncated onto a different state by scaling. For example,
    // with unit 3 an amount of 4 leaves 4 % 3 = 1 and is refused.
    for (std::size_t i = 0; i < 3; ++i)
        if (water[i] < 0 || water[i] > Capacities[i] || water[i] % Unit != 0)
            return false;
    return true;
}

Amounts GoalField::inUnits(const TBuckets& from) const
{
    return scaledDown(waterOf(from), Unit);
}

// A state inside the box other than the field's start was never met by the search
// (no move leads there); its way on is one move to the best of its next states.
std::uint32_t GoalField::distanceOf(const Amounts& units) const
{
    // A stored NoWay returns here at once; only Unreachable falls through to the neighbour search.
    const std::uint32_t distance = Field.distance(units);
    if (distance != DistanceField::Unreachable)
        return distance;
    // onward < NoWay leaves out both NoWay and Unreachable. Example: neighbours at 5 and 3 give 4.
    // When no neighbour has a finite distance, the result stays NoWay.
    std::uint32_t best = DistanceField::NoWay;
    for (const MoveRule::Move& move : Rule.moves()) {
        const std::uint32_t onward = Field.distance(*Rule.next(units, move.op));
        if (onward < DistanceField::NoWay)
            best = std::min(best, onward + 1);
    }
    return best;
}

SolveResult GoalField::solve(const TBuckets& from) const
{
    if (std::optional<SolutionStream> settled = answerWithoutSearch(from, Goal))
        return SolveResult::of(*std::move(settled), SolverOptions::DefaultHeldMoves);
    Amounts state = inUnits(from);
    std::uint32_t distance = distanceOf(state);
    // Both NoWay and Unreachable sit at or above NoWay, so either one reports the goal as out of
    // reach.
    if (distance >= DistanceField::NoWay)
        return {{}, notReachable()};
    std::vector<Operation> ops;
    ops.reserve(distance);
    // Each pass takes the first move in moves() order whose next state is exactly one nearer, so
    // the walk ends after exactly `distance` moves. This matches the order the solver's own search
    // tries moves.
    while (distance > 0) {
        const auto nearer = std::find_if(Rule.moves().begin(), Rule.moves().end(), [&](const MoveRule::Move& move) {
            return Field.distance(*Rule.next(state, move.op)) == distance - 1;
        });
        if (nearer == Rule.moves().end())
            return {{}, notReachable()};  // a field that is not whole: not when built
        ops.push_back(nearer->op);
        state = *Rule.next(state, nearer->op);
        --distance;
    }
    return {std::move(ops), std::nullopt};
}

FewestMoves GoalField::fewest(const TBuckets& from) const
{
    if (std::optional<SolutionStream> settled = answerWithoutSearch(from, Goal))
        return FewestMoves::of(*settled);
    // The same lookup as solve() without the walk: one distance read, or one read per move for a
    // state the field never met.
    const std::uint32_t distance = distanceOf(inUnits(from));
    if (distance >= DistanceField::NoWay)
        return {0, notReachable()};
    return {distance, std::nullopt};
}

} // namespace litrion
