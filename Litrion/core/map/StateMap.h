#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Amounts.h"
#include "DistanceField.h"
#include "RuledSearch.h"
#include "SolverGoal.h"
#include "WaterRules.h"
#include "StateNet.h"

namespace litrion {

// What the map of a puzzle is drawn from.
struct MapInput {
    Amounts capacities{0, 0, 0};  // 0 or less: the vessel is absent
    Amounts start{0, 0, 0};
    std::optional<SolverGoal> goal;
    WaterRules rules;  // the moves the task allows

    bool operator==(const MapInput&) const = default;
};

// Every state reachable from a puzzle's start, laid out on the net of the box and
// measured by the fewest moves. Every amount ever poured is a multiple of the
// common unit of the capacities and the start, so the net has one cell per unit:
// the other points can never be reached and are left out. Queries take and give
// litres.
class StateMap {
public:
    // About 4 bytes a state: a map of 2^25 face cells takes some 150 MB, and the
    // window may hold the old map while the new one is computed.
    static constexpr std::uint64_t MaxCells = std::uint64_t{1} << 25;

    // Why no map can be drawn for these vessels (ready to show), or nothing.
    static std::optional<std::string> problem(const MapInput& input);

    // The input must have no problem().
    explicit StateMap(const MapInput& input);

    // False when cancelled; the map is then unusable.
    bool compute(const std::atomic<bool>* cancel);

    const MapInput& input() const { return Input; }
    const Amounts& capacities() const { return Input.capacities; }
    std::int32_t unit() const { return Unit; }
    // The net in units of unit().
    const StateNet& net() const { return Net; }

    // The state of a cell in litres, or nothing off the net.
    std::optional<Amounts> stateAt(StateNet::Cell cell) const;
    std::optional<Amounts> stateOn(const StateNet::Face& face, StateNet::Cell cell) const;
    // The cells of a state in litres; none for a state the net has no point for.
    std::vector<StateNet::Cell> copies(const Amounts& amounts) const;
    // DistanceField::distance of a state in litres.
    std::uint32_t distance(const Amounts& amounts) const;
    // The same for the state a cell of `face` stands for, without the litres: the
    // picture asks it for every pixel.
    std::uint32_t distanceOn(const StateNet::Face& face, StateNet::Cell cell) const
    {
        const std::optional<Amounts> units = Net.stateOn(face, cell);
        return units ? unitDistance(*units) : DistanceField::Unreachable;
    }
    bool isGoal(const Amounts& amounts) const;

    bool towardGoal() const { return Ruled ? Ruled->towardGoal() : Field.towardGoal(); }
    std::uint64_t reachableCount() const { return Ruled ? Ruled->reachableCount() : Field.reachableCount(); }
    std::uint32_t maxDistance() const { return Ruled ? Ruled->maxDistance() : Field.maxDistance(); }
    bool hasDeadEnds() const { return Ruled ? Ruled->hasDeadEnds() : Field.hasDeadEnds(); }

private:
    static_assert(RuledSearch::Unreachable == DistanceField::Unreachable && RuledSearch::NoWay == DistanceField::NoWay);

    std::uint32_t unitDistance(const Amounts& units) const
    {
        return Ruled ? Ruled->distance(units) : Field.distance(units);
    }
    std::optional<Amounts> inUnits(const Amounts& amounts) const;
    std::optional<Amounts> inLitres(std::optional<Amounts> units) const;

    MapInput Input;
    std::int32_t Unit;
    StateNet Net;
    DistanceField Field;
    // Under rules that take the tap or the sink away, the states those moves reach.
    std::unique_ptr<RuledSearch> Ruled;
};

} // namespace litrion
