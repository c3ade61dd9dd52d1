#pragma once

#include <cstdint>

#include "Amounts.h"
#include "WaterRules.h"

namespace litrion {

// What the solver is asked to reach: an amount in any present vessel, an amount in
// one named vessel, exact amounts in all three, or the same amount in two vessels
// (an equal split); and the moves the task allows on the way, which every search of
// the goal keeps to.
struct SolverGoal {
    enum Kind { AnyVessel, Vessel, State, Split };

    Kind kind = AnyVessel;
    std::int32_t amount = 0;  // AnyVessel, Vessel, and each part of a Split
    int vessel = VesselA;     // Vessel
    Amounts state{0, 0, 0};   // State
    WaterRules rules;

    bool operator==(const SolverGoal&) const = default;

    static SolverGoal anyVessel(std::int32_t amount) { return {AnyVessel, amount, VesselA, {0, 0, 0}, {}}; }
    static SolverGoal inVessel(int vessel, std::int32_t amount) { return {Vessel, amount, vessel, {0, 0, 0}, {}}; }
    static SolverGoal exactState(const Amounts& state) { return {State, 0, VesselA, state, {}}; }
    static SolverGoal split(std::int32_t part) { return {Split, part, VesselA, {0, 0, 0}, {}}; }

    SolverGoal under(const WaterRules& taskRules) const
    {
        SolverGoal goal = *this;
        goal.rules = taskRules;
        return goal;
    }
    // The dense searches know only the standard moves; a goal under other rules is
    // searched over the states its moves reach, one by one (see RuledSearch).
    bool needsPlainSearch() const { return !rules.standard(); }

    // Absent vessels (capacity 0) never count for AnyVessel: "0 in some vessel"
    // should not be met by a vessel the puzzle does not have.
    bool isMetBy(const Amounts& water, const Amounts& capacities) const
    {
        switch (kind) {
        case AnyVessel:
            for (int i = 0; i < 3; ++i)
                if (capacities[i] > 0 && water[i] == amount)
                    return true;
            return false;
        case Vessel:
            return water[vessel] == amount;
        case State:
            // Element by element: comparing the arrays whole is a call to memcmp,
            // and a search asks this of every state it reaches.
            return water[0] == state[0] && water[1] == state[1] && water[2] == state[2];
        case Split: {
            int holding = 0;
            for (int i = 0; i < 3; ++i)
                if (capacities[i] > 0 && water[i] == amount)
                    ++holding;
            return holding >= 2;
        }
        }
        return false;
    }

    // The same goal in units of `unit` litres; the amounts are multiples of it.
    SolverGoal scaledDown(std::int32_t unit) const
    {
        return {kind, amount / unit, vessel, {state[0] / unit, state[1] / unit, state[2] / unit}, rules};
    }

    // The same goal in units of `unit` litres for a search that has only whole units;
    // one that no state meets when its amounts are no multiples of the unit (nothing
    // poured ever leaves the unit's lattice) or when it names no vessel.
    SolverGoal inUnits(std::int32_t unit) const
    {
        static constexpr SolverGoal Never{State, 0, VesselA, {-1, -1, -1}, {}};
        const auto whole = [unit](std::int32_t value) { return value % unit == 0; };
        if (kind == Vessel && (vessel < VesselA || vessel > VesselC))
            return Never;
        if (kind != State)
            return whole(amount) ? scaledDown(unit) : Never;
        for (std::int32_t value : state)
            if (!whole(value))
                return Never;
        return scaledDown(unit);
    }
};

} // namespace litrion
