#include "MoveRule.h"

#include <array>

namespace litrion {

namespace {

constexpr std::uint8_t None = 0;

// Indexed by Operation; mirrors the button table of the operations.
constexpr std::array<MoveRule::Move, 12> AllMoves = {{
    {Operation::FillA, MoveRule::Kind::Fill, VesselA, None},
    {Operation::FillB, MoveRule::Kind::Fill, VesselB, None},
    {Operation::FillC, MoveRule::Kind::Fill, VesselC, None},
    {Operation::EmptyA, MoveRule::Kind::Empty, VesselA, None},
    {Operation::EmptyB, MoveRule::Kind::Empty, VesselB, None},
    {Operation::EmptyC, MoveRule::Kind::Empty, VesselC, None},
    {Operation::AtoB, MoveRule::Kind::Pour, VesselA, VesselB},
    {Operation::AtoC, MoveRule::Kind::Pour, VesselA, VesselC},
    {Operation::BtoA, MoveRule::Kind::Pour, VesselB, VesselA},
    {Operation::BtoC, MoveRule::Kind::Pour, VesselB, VesselC},
    {Operation::CtoA, MoveRule::Kind::Pour, VesselC, VesselA},
    {Operation::CtoB, MoveRule::Kind::Pour, VesselC, VesselB},
}};

} // namespace

MoveRule::MoveRule(const Amounts& capacities)
    : Capacities(capacities)
{
    const bool cPresent = Capacities[VesselC] > 0;
    for (const Move& move : AllMoves)
        if (cPresent || !involvesC(move.op))
            Moves.push_back(move);
}

std::optional<Amounts> MoveRule::next(const Amounts& amounts, Operation op) const
{
    for (const Move& move : Moves) {
        if (move.op == op) {
            Amounts result = amounts;
            apply(result, move);
            return result;
        }
    }
    return std::nullopt;
}

} // namespace litrion
