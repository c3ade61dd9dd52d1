#pragma once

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
    enum class Kind : std::uint8_t { Fill, Empty, Pour };

    struct Move {
        Operation op;
        Kind kind;
        std::uint8_t source;
        std::uint8_t target;
    };

    explicit MoveRule(const Amounts& capacities);

    // The operations the buttons accept for these capacities, in button order.
    const std::vector<Move>& moves() const { return Moves; }
    const Amounts& capacities() const { return Capacities; }

    void apply(Amounts& amounts, const Move& move) const
    {
        std::int32_t& source = amounts[move.source];
        switch (move.kind) {
        case Kind::Fill:
            source = Capacities[move.source];
            break;
        case Kind::Empty:
            source = 0;
            break;
        case Kind::Pour: {
            std::int32_t& target = amounts[move.target];
            const std::int32_t room = Capacities[move.target] - target;
            const std::int32_t moved = source < room ? source : room;
            source -= moved;
            target += moved;
            break;
        }
        }
    }

    // The state after `op`, or nothing when the buttons refuse it.
    std::optional<Amounts> next(const Amounts& amounts, Operation op) const;

private:
    Amounts Capacities;
    std::vector<Move> Moves;
};

} // namespace litrion
