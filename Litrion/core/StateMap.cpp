/*
 * Builds a map of the three vessels' states in units of a common amount. The input is normalised,
 * capacities and start are divided by the unit from commonUnit, and those unit sides feed both the
 * state net and the distance field. problem checks, before a map is built, that the start fits the
 * vessels and that the scaled net stays within MaxSide per side and MaxCells in all. Queries come
 * in litres and pass through inUnits, which gives no answer for amounts off the unit's lattice;
 * answers from the net go back through inLitres. The goal, when there is one, is scaled by
 * goalInUnits before the distance field is computed.
 */
#include "StateMap.h"

#include "CoachTexts.h"

#include <algorithm>

#include "FaceIndex.h"
#include "Solver.h"

namespace litrion {

namespace {

// Net coordinates are 32-bit, and a vessel's side spans capacity + 1 cells twice
// over in the widest row of faces.
constexpr std::int32_t MaxSide = std::int32_t{1} << 28;

MapInput normalised(MapInput input)
{
    // A negative capacity becomes a vessel of size 0, so later range checks compare against 0 or
    // more.
    for (std::int32_t& capacity : input.capacities)
        capacity = std::max(capacity, 0);
    return input;
}

Amounts divided(const Amounts& amounts, std::int32_t unit)
{
    // Integer division: with a unit of 3, capacities {9, 6, 3} become {3, 2, 1}.
    return {amounts[0] / unit, amounts[1] / unit, amounts[2] / unit};
}

std::int32_t unitOf(const MapInput& input)
{
    return commonUnit(input.capacities, input.start);
}

bool divisible(std::int32_t amount, std::int32_t unit)
{
    return amount % unit == 0;
}

// The goal in units; a goal off the unit's lattice is never met.
SolverGoal goalInUnits(const SolverGoal& goal, std::int32_t unit)
{
    // Amounts in units are never negative, so an exact state of -1 in every vessel stands for a
    // goal that no state can meet.
    static const SolverGoal never = SolverGoal::exactState({-1, -1, -1});
    if (goal.kind == SolverGoal::Vessel && (goal.vessel < VesselA || goal.vessel > VesselC))
        return never;
    if (goal.kind != SolverGoal::State)
        return divisible(goal.amount, unit) ? goal.scaledDown(unit) : never;
    for (std::int32_t amount : goal.state)
        if (!divisible(amount, unit))
            return never;
    return goal.scaledDown(unit);
}

} // namespace

std::optional<std::string> StateMap::problem(const MapInput& raw)
{
    const MapInput input = normalised(raw);
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (input.start[vessel] < 0 || input.start[vessel] > input.capacities[vessel])
            return std::string("Карту не построить: в сосуде ") + static_cast<char>('A' + vessel)
                + " воды больше, чем он вмещает, или меньше нуля";
    const Amounts units = divided(input.capacities, unitOf(input));
    // The || short-circuits, so cellCount only sees sides of at most MaxSide.
    const bool tooLong = std::any_of(units.begin(), units.end(), [](std::int32_t side) { return side > MaxSide; });
    if (tooLong || FaceIndex::cellCount(units) > MaxCells)
        return "Карта этой задачи слишком большая: в ней было бы больше " + groupedNumber(MaxCells) + " клеток";
    return std::nullopt;
}

// Unit is read from the already normalised Input, and Net and Field take the same unit sides. This
// relies on the class declaring Input before Unit, since members are initialised in declaration
// order. problem is not consulted here.
StateMap::StateMap(const MapInput& input)
    : Input(normalised(input))
    , Unit(unitOf(Input))
    , Net(divided(Input.capacities, Unit))
    , Field(divided(Input.capacities, Unit), divided(Input.start, Unit))
{
}

bool StateMap::compute(const std::atomic<bool>* cancel)
{
    // Without a goal the field is computed with a null goal; cancel is passed through and
    // Field.compute's result is returned.
    if (!Input.goal)
        return Field.compute(nullptr, cancel);
    const SolverGoal goal = goalInUnits(*Input.goal, Unit);
    return Field.compute(&goal, cancel);
}

std::optional<Amounts> StateMap::inUnits(const Amounts& amounts) const
{
    // An amount outside 0..capacity, or not a multiple of Unit, has no cell, so copies then
    // returns an empty list and distance returns Unreachable.
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (amounts[vessel] < 0 || amounts[vessel] > Input.capacities[vessel] || !divisible(amounts[vessel], Unit))
            return std::nullopt;
    return divided(amounts, Unit);
}

std::optional<Amounts> StateMap::inLitres(std::optional<Amounts> units) const
{
    if (units)
        for (std::int32_t& amount : *units)
            amount *= Unit;
    return units;
}

std::optional<Amounts> StateMap::stateOn(const StateNet::Face& face, StateNet::Cell cell) const
{
    return inLitres(Net.stateOn(face, cell));
}

std::optional<Amounts> StateMap::stateAt(StateNet::Cell cell) const
{
    return inLitres(Net.stateAt(cell));
}

std::vector<StateNet::Cell> StateMap::copies(const Amounts& amounts) const
{
    const std::optional<Amounts> units = inUnits(amounts);
    return units ? Net.copies(*units) : std::vector<StateNet::Cell>{};
}

std::uint32_t StateMap::distance(const Amounts& amounts) const
{
    const std::optional<Amounts> units = inUnits(amounts);
    return units ? Field.distance(*units) : DistanceField::Unreachable;
}

bool StateMap::isGoal(const Amounts& amounts) const
{
    // A unit of 1 divides every amount, so goalInUnits only rejects a vessel goal that names no
    // vessel, and the test runs in litres against the normalised capacities.
    return Input.goal && goalInUnits(*Input.goal, 1).isMetBy(amounts, Input.capacities);
}

} // namespace litrion
