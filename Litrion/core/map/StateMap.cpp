/*
 * Holds one puzzle's input as a map of its states. The constructor clamps the capacities, finds
 * the unit shared by the capacities and the start, and builds the net and the distance field
 * scaled down by that unit. compute fills in the distances, with a separate search when the rules
 * are not standard. The lookups take amounts in litres, convert them to units at the boundary, and
 * convert back. problem reports an input the map cannot show.
 */
#include "StateMap.h"

#include "CountWords.h"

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
    // A negative capacity counts as zero, both here and in every later check.
    for (std::int32_t& capacity : input.capacities)
        capacity = std::max(capacity, 0);
    return input;
}

std::int32_t unitOf(const MapInput& input)
{
    return commonUnit(input.capacities, input.start);
}

bool divisible(std::int32_t amount, std::int32_t unit)
{
    // The unit must not be zero.
    return amount % unit == 0;
}

} // namespace

std::optional<std::string> StateMap::problem(const MapInput& raw)
{
    const MapInput input = normalised(raw);
    // The start is checked against the clamped capacities, so a start of 0 in a vessel of negative
    // capacity passes.
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (input.start[vessel] < 0 || input.start[vessel] > input.capacities[vessel])
            return "Карту не построить: в сосуде " + vesselName(static_cast<int>(vessel))
                + " воды больше, чем он вмещает, или меньше нуля";
    const Amounts units = scaledDown(input.capacities, unitOf(input));
    // Any side above MaxSide fails before the cell count is taken.
    const bool tooLong = std::any_of(units.begin(), units.end(), [](std::int32_t side) { return side > MaxSide; });
    if (tooLong || FaceIndex::cellCount(units) > MaxCells)
        return "Карта этой задачи слишком большая: в ней было бы больше " + groupedNumber(MaxCells) + " клеток";
    return std::nullopt;
}

// Unit is computed from Input and Net from both, so these members rely on being declared in this
// order.
StateMap::StateMap(const MapInput& input)
    : Input(normalised(input))
    , Unit(unitOf(Input))
    , Net(scaledDown(Input.capacities, Unit))
    , Field(scaledDown(Input.capacities, Unit), scaledDown(Input.start, Unit))
{
}

bool StateMap::compute(const std::atomic<bool>* cancel)
{
    if (!Input.rules.standard()) {
        // As much memory as a dense map of MaxCells would take.
        constexpr std::uint64_t Budget = MaxCells * 5;
        Ruled = std::make_unique<RuledSearch>(scaledDown(Input.capacities, Unit), scaledDown(Input.start, Unit), Input.rules);
        const SolverGoal goal = Input.goal ? Input.goal->inUnits(Unit) : SolverGoal{};
        // A map too large for the budget shows no state reached rather than stopping the window.
        return Ruled->run(Input.goal ? &goal : nullptr, Budget, cancel) != RuledSearch::Outcome::Cancelled;
    }
    if (!Input.goal)
        return Field.compute(nullptr, cancel);
    const SolverGoal goal = Input.goal->inUnits(Unit);
    return Field.compute(&goal, cancel);
}

std::optional<Amounts> StateMap::inUnits(const Amounts& amounts) const
{
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (amounts[vessel] < 0 || amounts[vessel] > Input.capacities[vessel] || !divisible(amounts[vessel], Unit))
            return std::nullopt;
    return scaledDown(amounts, Unit);
}

std::optional<Amounts> StateMap::inLitres(std::optional<Amounts> units) const
{
    // An empty state stays empty.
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
    // A state off the map has no copies, rather than an error.
    return units ? Net.copies(*units) : std::vector<StateNet::Cell>{};
}

std::uint32_t StateMap::distance(const Amounts& amounts) const
{
    const std::optional<Amounts> units = inUnits(amounts);
    return units ? unitDistance(*units) : DistanceField::Unreachable;
}

bool StateMap::isGoal(const Amounts& amounts) const
{
    // The goal is tested in litres, with a unit of 1, against the capacities in litres, so no
    // conversion of `amounts` is needed.
    return Input.goal && Input.goal->inUnits(1).isMetBy(amounts, Input.capacities);
}

} // namespace litrion
