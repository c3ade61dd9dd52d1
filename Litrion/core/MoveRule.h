#pragma once

#include <array>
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
//
// Filling is pouring from a tap that never runs dry and emptying is pouring into a
// drain that never fills, so every move is the same few instructions with no branch
// for the search to mispredict.
class MoveRule {
public:
    static constexpr std::uint8_t Tap = 3;
    static constexpr std::uint8_t Drain = 4;

    // A, B, C, then the tap and the drain.
    using Vessels = std::array<std::int32_t, 5>;

    struct Move {
        Operation op;
        std::uint8_t source;
        std::uint8_t target;
    };

    // In button order. A constant table, so the search can unfold it at compile time.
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

    static Vessels withTapAndDrain(const Amounts& amounts)
    {
        return {amounts[0], amounts[1], amounts[2], INT32_MAX, 0};
    }

    // Returns the amount moved: 0 when the move changes nothing.
    std::int32_t apply(Vessels& vessels, const Move& move) const
    {
        const std::int32_t room = Limits[move.target] - vessels[move.target];
        const std::int32_t moved = vessels[move.source] < room ? vessels[move.source] : room;
        vessels[move.source] -= moved;
        vessels[move.target] += moved;
        return moved;
    }

    // The state after `op`, or nothing when the buttons refuse it.
    std::optional<Amounts> next(const Amounts& amounts, Operation op) const;

private:
    Amounts Capacities;
    Vessels Limits;  // the capacities; the tap is never poured into
    bool CPresent;
    std::vector<Move> Moves;
};

} // namespace litrion
