#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Amounts.h"
#include "Operation.h"

namespace litrion {

// The twelve operations on bare amounts, for capacities of 0 and above and amounts
// within them. On such states it gives exactly what isRefused/applyOperation give,
// without the strings and wrap-around arithmetic of TBuckets, so the search can
// afford it tens of millions of times.
class MoveRule {
public:
    // Filling is pouring from the tap, emptying is pouring into the drain.
    static constexpr std::uint8_t Tap = 3;
    static constexpr std::uint8_t Drain = 4;

    struct Move {
        Operation op;
        std::uint8_t source;
        std::uint8_t target;
    };

    // In button order. A constant table, so the search can unfold it at compile
    // time and every move becomes a few instructions on known vessels.
    static constexpr std::array<Move, 12> AllMoves = {{
        {Operation::FillA, Tap, VesselA},
        {Operation::FillB, Tap, VesselB},
        {Operation::FillC, Tap, VesselC},
        {Operation::EmptyA, VesselA, Drain},
        {Operation::EmptyB, VesselB, Drain},
        {Operation::EmptyC, VesselC, Drain},
        {Operation::AtoB, VesselA, VesselB},
        {Operation::AtoC, VesselA, VesselC},
        {Operation::BtoA, VesselB, VesselA},
        {Operation::BtoC, VesselB, VesselC},
        {Operation::CtoA, VesselC, VesselA},
        {Operation::CtoB, VesselC, VesselB},
    }};

    static constexpr bool touchesC(const Move& move) { return move.source == VesselC || move.target == VesselC; }

    explicit MoveRule(const Amounts& capacities);

    // The buttons refuse the moves of C while C is absent.
    bool accepts(const Move& move) const { return CPresent || !touchesC(move); }

    // The operations the buttons accept for these capacities, in button order.
    const std::vector<Move>& moves() const { return Moves; }
    const Amounts& capacities() const { return Capacities; }

    template <Move move>
    void apply(Amounts& water) const
    {
        if constexpr (move.source == Tap) {
            water[move.target] = Capacities[move.target];
        } else if constexpr (move.target == Drain) {
            water[move.source] = 0;
        } else {
            const std::int32_t room = Capacities[move.target] - water[move.target];
            const std::int32_t moved = water[move.source] < room ? water[move.source] : room;
            water[move.source] -= moved;
            water[move.target] += moved;
        }
    }

    // The state after `op`, or nothing when the buttons refuse it.
    std::optional<Amounts> next(const Amounts& amounts, Operation op) const;

private:
    Amounts Capacities;
    bool CPresent;
    std::vector<Move> Moves;
};

} // namespace litrion
