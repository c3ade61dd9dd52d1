#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Amounts.h"
#include "Operation.h"

namespace litrion {

// The table's moves without their texts: small enough to be a template argument, so
// the search can unfold them at compile time and every move becomes a few
// instructions on known vessels.
struct RuleMove {
    Operation op{};
    std::uint8_t source = 0;
    std::uint8_t target = 0;
};

inline constexpr std::array<RuleMove, 12> RuleMoves = [] {
    std::array<RuleMove, 12> moves{};
    for (std::size_t i = 0; i < MoveTable.size(); ++i)
        moves[i] = {MoveTable[i].op, MoveTable[i].source, MoveTable[i].target};
    return moves;
}();

// The twelve operations on bare amounts, for capacities of 0 and above and amounts
// within them. On such states it gives exactly what isRefused/applyOperation give,
// without the strings and wrap-around arithmetic of TBuckets, so the search can
// afford it tens of millions of times.
class MoveRule {
public:
    using Move = RuleMove;
    static constexpr std::array<Move, 12> AllMoves = RuleMoves;

    static constexpr bool touchesC(const Move& move) { return moveInfo(move.op).touchesC(); }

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
