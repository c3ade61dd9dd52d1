#pragma once

#include <cstdint>

#include "Amounts.h"

namespace litrion {

// What the solver is asked to reach: an amount in any present vessel, an amount in
// one named vessel, or exact amounts in all three.
struct SolverGoal {
    enum Kind { AnyVessel, Vessel, State };

    Kind kind = AnyVessel;
    std::int32_t amount = 0;  // AnyVessel and Vessel
    int vessel = VesselA;     // Vessel
    Amounts state{0, 0, 0};   // State

    bool operator==(const SolverGoal&) const = default;

    static SolverGoal anyVessel(std::int32_t amount) { return {AnyVessel, amount, VesselA, {0, 0, 0}}; }
    static SolverGoal inVessel(int vessel, std::int32_t amount) { return {Vessel, amount, vessel, {0, 0, 0}}; }
    static SolverGoal exactState(const Amounts& state) { return {State, 0, VesselA, state}; }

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
            return water == state;
        }
        return false;
    }

    // The same goal in units of `unit` litres; the amounts are multiples of it.
    SolverGoal scaledDown(std::int32_t unit) const
    {
        return {kind, amount / unit, vessel, {state[0] / unit, state[1] / unit, state[2] / unit}};
    }

    // The same goal in units of `unit` litres for a search that has only whole units;
    // one that no state meets when its amounts are no multiples of the unit (nothing
    // poured ever leaves the unit's lattice) or when it names no vessel.
    SolverGoal inUnits(std::int32_t unit) const
    {
        static constexpr SolverGoal Never{State, 0, VesselA, {-1, -1, -1}};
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
