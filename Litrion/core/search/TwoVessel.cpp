#include "TwoVessel.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace litrion {

namespace {

// The inverse of `value` modulo `modulus` (coprime, modulus at least 2), by the
// extended Euclidean algorithm. Every number stays below the modulus.
std::uint64_t inverseModulo(std::uint64_t value, std::uint64_t modulus)
{
    std::int64_t oldR = static_cast<std::int64_t>(value % modulus);
    std::int64_t r = static_cast<std::int64_t>(modulus);
    std::int64_t oldS = 1;
    std::int64_t s = 0;
    while (r != 0) {
        const std::int64_t quotient = oldR / r;
        oldR = std::exchange(r, oldR - quotient * r);
        oldS = std::exchange(s, oldS - quotient * s);
    }
    const auto m = static_cast<std::int64_t>(modulus);
    return static_cast<std::uint64_t>((oldS % m + m) % m);
}

std::uint8_t moveCode(std::uint8_t source, std::uint8_t target)
{
    return static_cast<std::uint8_t>(source * 8 + target);
}

} // namespace

std::optional<TwoVessel> TwoVessel::of(const Amounts& capacities)
{
    if (std::any_of(capacities.begin(), capacities.end(), [](std::int32_t c) { return c < 0; }))
        return std::nullopt;
    std::array<int, 3> present{};
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (capacities[static_cast<std::size_t>(i)] > 0)
            present[static_cast<std::size_t>(count++)] = i;
    if (count != 2)
        return std::nullopt;
    return TwoVessel(present[0], present[1], capacities);
}

TwoVessel::TwoVessel(int x, int y, const Amounts& capacities)
    : VesselX(x)
    , VesselY(y)
    , Absent(3 - x - y)
    , A(capacities[static_cast<std::size_t>(x)])
    , B(capacities[static_cast<std::size_t>(y)])
    , G(std::gcd(static_cast<std::uint64_t>(A), static_cast<std::uint64_t>(B)))
    , N((static_cast<std::uint64_t>(A) + static_cast<std::uint64_t>(B)) / G)
    , Inverse(inverseModulo(static_cast<std::uint64_t>(A) / G, N))
{
    const auto vx = static_cast<std::uint8_t>(x);
    const auto vy = static_cast<std::uint8_t>(y);
    const std::array<std::uint8_t, MoveCount> codes = {moveCode(Tap, vx), moveCode(Tap, vy), moveCode(vx, Drain),
        moveCode(vy, Drain), moveCode(vx, vy), moveCode(vy, vx)};
    for (std::size_t move = 0; move < MoveCount; ++move)
        for (const MoveInfo& info : MoveTable)
            if (moveCode(info.source, info.target) == codes[move])
                Ops[move] = info.op;
}

TwoVessel::Pair TwoVessel::apply(Pair state, Move move) const
{
    switch (move) {
    case FillX:
        return {A, state.y};
    case FillY:
        return {state.x, B};
    case EmptyX:
        return {0, state.y};
    case EmptyY:
        return {state.x, 0};
    case PourXY: {
        const std::int64_t moved = std::min(state.x, B - state.y);
        return {state.x - moved, state.y + moved};
    }
    case PourYX: {
        const std::int64_t moved = std::min(state.y, A - state.x);
        return {state.x + moved, state.y - moved};
    }
    }
    return state;
}

TwoVessel::Place TwoVessel::placeOf(Pair state) const
{
    if (state == Pair{0, 0} || state == Pair{A, B})
        return {0, 0, 2 * N - 1};
    // Water as far in Y as it goes: T(s); otherwise U(s). The total lies strictly
    // between 0 and a + b, so it is its own place on the circle of totals.
    const bool inY = state.x == 0 || state.y == B;
    const auto total = static_cast<std::uint64_t>(state.x + state.y);
    const std::uint64_t cls = total % G;
    // total = cls + k * a modulo a + b; k and the inverse are below N < 2^32, so
    // their product fits 64 bits.
    const std::uint64_t k = ((total - cls) / G) % N * Inverse % N;
    if (cls == 0)
        return {0, inY ? 2 * k : 2 * k - 1, 2 * N - 1};
    return {cls, inY ? 2 * k + 1 : 2 * k, 2 * N};
}

std::optional<TwoVessel::Plan> TwoVessel::walk(Pair from, Pair to) const
{
    const Place start = placeOf(from);
    const Place end = placeOf(to);
    if (start.cls != end.cls)
        return std::nullopt;
    if (start.index == end.index) {
        // The only two states that share a place are the empty and the full pair.
        if (from != to)
            return std::nullopt;
        return Plan{0, {}, 0, true, 0, to};
    }
    const std::uint64_t ahead = (end.index + start.length - start.index) % start.length;
    const std::uint64_t behind = start.length - ahead;
    const bool forward = ahead <= behind;
    const std::uint64_t steps = forward ? ahead : behind;
    return Plan{steps, {}, 0, forward, steps, to};
}

TwoVessel::Plan TwoVessel::bestTo(Pair from, Pair to) const
{
    Plan best;
    if (!insideBox(from)) {
        if (const std::optional<Plan> direct = walk(from, to))
            best = *direct;
    }
    for (std::size_t m = 0; m < MoveCount; ++m) {
        const auto move = static_cast<Move>(m);
        const Pair next = apply(from, move);
        if (next == from)
            continue;
        // Inside the box the first move may be followed by a jump, on a face it is the jump.
        const std::optional<Plan> onward = insideBox(from) ? std::optional(bestTo(next, to)) : walk(next, to);
        if (!onward || onward->cost == UINT64_MAX || onward->cost + 1 >= best.cost)
            continue;
        best = *onward;
        best.cost += 1;
        best.first[1] = best.first[0];
        best.first[0] = move;
        best.firstCount = static_cast<std::uint8_t>(best.firstCount + 1);
    }
    return best;
}

bool TwoVessel::meets(Pair state, const SolverGoal& goal) const
{
    Amounts water{0, 0, 0};
    Amounts capacities{0, 0, 0};
    water[static_cast<std::size_t>(VesselX)] = static_cast<std::int32_t>(state.x);
    water[static_cast<std::size_t>(VesselY)] = static_cast<std::int32_t>(state.y);
    capacities[static_cast<std::size_t>(VesselX)] = static_cast<std::int32_t>(A);
    capacities[static_cast<std::size_t>(VesselY)] = static_cast<std::int32_t>(B);
    return goal.isMetBy(water, capacities);
}

std::array<std::optional<TwoVessel::Pair>, 4> TwoVessel::targets(const SolverGoal& goal) const
{
    // An amount strictly between empty and full lies on the two faces of the other vessel;
    // an empty or a full vessel is one move from anywhere and needs no target.
    std::array<std::optional<Pair>, 4> found;
    const std::int64_t amount = goal.amount;
    const bool inX = goal.kind == SolverGoal::AnyVessel || (goal.kind == SolverGoal::Vessel && goal.vessel == VesselX);
    const bool inY = goal.kind == SolverGoal::AnyVessel || (goal.kind == SolverGoal::Vessel && goal.vessel == VesselY);
    if (inX && amount > 0 && amount < A) {
        found[0] = Pair{amount, 0};
        found[1] = Pair{amount, B};
    }
    if (inY && amount > 0 && amount < B) {
        found[2] = Pair{0, amount};
        found[3] = Pair{A, amount};
    }
    if (goal.kind == SolverGoal::State && goal.state[static_cast<std::size_t>(Absent)] == 0) {
        const Pair state{goal.state[static_cast<std::size_t>(VesselX)], goal.state[static_cast<std::size_t>(VesselY)]};
        if (state.x >= 0 && state.x <= A && state.y >= 0 && state.y <= B && !insideBox(state))
            found[0] = state;
    }
    return found;
}

std::optional<TwoVessel::Plan> TwoVessel::plan(const Amounts& water, const SolverGoal& goal) const
{
    const Pair start = pairOf(water);
    if (meets(start, goal))
        return Plan{0, {}, 0, true, 0, start};
    for (std::size_t m = 0; m < MoveCount; ++m) {
        const auto move = static_cast<Move>(m);
        if (meets(apply(start, move), goal))
            return Plan{1, {move, move}, 1, true, 0, apply(start, move)};
    }
    Plan best;
    for (const std::optional<Pair>& target : targets(goal)) {
        if (!target)
            continue;
        const Plan way = bestTo(start, *target);
        if (way.cost < best.cost)
            best = way;
    }
    if (best.cost == UINT64_MAX)
        return std::nullopt;
    return best;
}

std::optional<TwoVessel::Path> TwoVessel::path(const Amounts& water, const SolverGoal& goal) const
{
    const std::optional<Plan> found = plan(water, goal);
    if (!found)
        return std::nullopt;
    return Path(*this, pairOf(water), *found);
}

std::optional<std::uint64_t> TwoVessel::fewestMoves(const Amounts& water, const SolverGoal& goal) const
{
    const std::optional<Plan> found = plan(water, goal);
    if (!found)
        return std::nullopt;
    return found->cost;
}

// One step round the cycle: forward is the way of pouring X into Y (fill X or empty Y,
// then pour), backward the way of pouring Y into X. Entering place 0 takes either
// corner; on the last step it takes the one asked for.
TwoVessel::Move TwoVessel::stepFrom(Pair state, bool forward, std::optional<Pair> corner) const
{
    const bool wantFull = corner && *corner == Pair{A, B};
    if (forward) {
        if (state.x == 0 && state.y == B)
            return wantFull ? FillX : EmptyY;
        if (state.x == 0 || state.y == B)
            return state.x == 0 ? FillX : EmptyY;
        return PourXY;
    }
    if (state.x == A && state.y == 0)
        return wantFull ? FillY : EmptyX;
    if (state.y == 0 || state.x == A)
        return state.y == 0 ? FillY : EmptyX;
    return PourYX;
}

Operation TwoVessel::Path::next()
{
    Move move;
    if (Made < Plan_.firstCount) {
        move = Plan_.first[Made];
    } else {
        const bool last = left() == 1;
        move = Puzzle.stepFrom(State, Plan_.forward, last ? std::optional(Plan_.target) : std::nullopt);
    }
    State = Puzzle.apply(State, move);
    ++Made;
    return Puzzle.Ops[move];
}

Amounts TwoVessel::Path::water() const
{
    Amounts water{0, 0, 0};
    water[static_cast<std::size_t>(Puzzle.VesselX)] = static_cast<std::int32_t>(State.x);
    water[static_cast<std::size_t>(Puzzle.VesselY)] = static_cast<std::int32_t>(State.y);
    return water;
}

} // namespace litrion
