#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Amounts.h"
#include "Operation.h"
#include "SolverGoal.h"

namespace litrion {

// Shortest solutions when exactly two vessels are present, worked out by number
// theory instead of searched, in constant time and memory for any capacities.
//
// Call the two vessels X (capacity a) and Y (capacity b). After any move one of them
// is empty or full, so a state is known by the total s it holds and by the side the
// last pour went: T(s) has the water as far in Y as it goes (X empty or Y full), U(s)
// as far in X. Pouring X into Y takes U(s) to T(s), and filling X or emptying Y takes
// T(s) to U(s + a mod (a+b)); pouring, filling and emptying the other way walk the
// same chain back. So the states form a cycle U(s), T(s), U(s+a), T(s+a), ... per
// class of s modulo g = gcd(a, b), 2(a+b)/g states long, on which a state's place
// follows from the inverse of a/g modulo (a+b)/g (the extended Euclidean algorithm).
// The class of multiples of g has its place 0 twice, as the empty and the full pair,
// and holds the four corners; every other move jumps to a corner. A shortest way is
// therefore a walk round the cycle, after at most one such jump (and one first move
// when the start lies inside the box).
class TwoVessel {
public:
    class Path;

    // Nothing unless exactly two of the capacities are above zero (and none below).
    static std::optional<TwoVessel> of(const Amounts& capacities);

    // A shortest way from `water` (within the capacities) to the goal, or nothing
    // when no moves reach it.
    std::optional<Path> path(const Amounts& water, const SolverGoal& goal) const;

    std::optional<std::uint64_t> fewestMoves(const Amounts& water, const SolverGoal& goal) const;

private:
    // Amounts in X and Y.
    struct Pair {
        std::int64_t x = 0;
        std::int64_t y = 0;
        bool operator==(const Pair&) const = default;
    };
    // The six moves that change anything: fill X, fill Y, empty X, empty Y, X into Y, Y into X.
    enum Move : std::uint8_t { FillX, FillY, EmptyX, EmptyY, PourXY, PourYX };
    static constexpr std::size_t MoveCount = 6;
    // Where a state sits on its cycle.
    struct Place {
        std::uint64_t cls;     // the class of its total modulo g
        std::uint64_t index;   // 0 is the pair of corners in class 0
        std::uint64_t length;  // steps round the cycle
    };
    // A way: up to two moves of its own, then `walk` steps round the cycle.
    struct Plan {
        std::uint64_t cost = UINT64_MAX;
        std::array<Move, 2> first{};
        std::uint8_t firstCount = 0;
        bool forward = true;
        std::uint64_t walk = 0;
        Pair target;
    };

    TwoVessel(int x, int y, const Amounts& capacities);

    Pair pairOf(const Amounts& water) const { return {water[VesselX], water[VesselY]}; }
    Pair apply(Pair state, Move move) const;
    bool insideBox(Pair state) const { return state.x > 0 && state.x < A && state.y > 0 && state.y < B; }
    Place placeOf(Pair state) const;
    // The shortest walk round the cycle from `from` to `to`, both on faces of the box.
    std::optional<Plan> walk(Pair from, Pair to) const;
    Plan bestTo(Pair from, Pair to) const;
    std::optional<Plan> plan(const Amounts& water, const SolverGoal& goal) const;
    bool meets(Pair state, const SolverGoal& goal) const;
    // The states on faces of the box that meet the goal, when a single move does not.
    std::array<std::optional<Pair>, 4> targets(const SolverGoal& goal) const;
    Move stepFrom(Pair state, bool forward, std::optional<Pair> corner) const;

    int VesselX;
    int VesselY;
    int Absent;
    std::int64_t A;
    std::int64_t B;
    std::uint64_t G;        // gcd(a, b)
    std::uint64_t N;        // (a + b) / g: places per cycle
    std::uint64_t Inverse;  // of a/g modulo N
    std::array<Operation, MoveCount> Ops{};
};

// The moves of a shortest way, made one by one as they are asked for: a way round a
// cycle of billions of states is never held.
class TwoVessel::Path {
public:
    std::uint64_t size() const { return Plan_.cost; }
    std::uint64_t left() const { return Plan_.cost - Made; }
    // The next move, taken on the path's own amounts; only while left() is above zero.
    Operation next();
    // The amounts after the moves made so far.
    Amounts water() const;

private:
    friend class TwoVessel;
    Path(const TwoVessel& puzzle, Pair start, const Plan& plan)
        : Puzzle(puzzle), State(start), Plan_(plan)
    {
    }

    TwoVessel Puzzle;
    Pair State;
    Plan Plan_;
    std::uint64_t Made = 0;
};

} // namespace litrion
