/*
 * Keeps the moves the capacities allow and applies one operation, chosen at run time, to a bare
 * state.
 */
#include "MoveRule.h"

#include <utility>

namespace litrion {

MoveRule::MoveRule(const Amounts& capacities)
    : Capacities(capacities)
    , CPresent(capacities[VesselC] > 0)
{
    for (const Move& move : AllMoves)
        if (accepts(move))
            Moves.push_back(move);
}

std::optional<Amounts> MoveRule::next(const Amounts& amounts, Operation op) const
{
    const auto which = static_cast<std::size_t>(op);
    if (!accepts(AllMoves[which]))
        return std::nullopt;
    Amounts result = amounts;
    // The fold instantiates apply for every index but runs only the one equal to which, turning
    // the runtime operation into a compile-time move.
    [&]<std::size_t... move>(std::index_sequence<move...>) {
        ((move == which ? apply<AllMoves[move]>(result) : void()), ...);
    }(std::make_index_sequence<AllMoves.size()>{});
    return result;
}

} // namespace litrion
