/*
 * Builds a MoveRule for given capacities and applies one operation, chosen by its name, to bare
 * amounts.
 */
#include "MoveRule.h"

namespace litrion {

MoveRule::MoveRule(const Amounts& capacities)
    : Capacities(capacities)
    , Limits{capacities[0], capacities[1], capacities[2], 0, INT32_MAX}
    , CPresent(capacities[VesselC] > 0)
{
    // Moves keeps AllMoves in button order, dropping the moves that touch C when C's capacity is
    // not positive.
    for (const Move& move : AllMoves)
        if (accepts(move))
            Moves.push_back(move);
}

std::optional<Amounts> MoveRule::next(const Amounts& amounts, Operation op) const
{
    // Takes the first accepted move with this operation; a refused operation has none, so the
    // result is nothing.
    for (const Move& move : Moves) {
        if (move.op == op) {
            Vessels vessels = withTapAndDrain(amounts);
            apply(vessels, move);
            // The rule works on a Vessels value made by withTapAndDrain and returns only its first
            // three entries as the new amounts.
            return Amounts{vessels[0], vessels[1], vessels[2]};
        }
    }
    return std::nullopt;
}

} // namespace litrion
