#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Amounts.h"
#include "CellBits.h"
#include "CellDistances.h"
#include "FaceIndex.h"
#include "FaceLayer.h"
#include "MoveRule.h"
#include "SolverGoal.h"

namespace litrion {

// The fewest moves for every state reachable from the start: from the start itself
// when there is no goal, or on to the nearest goal state when there is one. Kept as
// one number per state of the box's faces in FaceIndex's numbering, plus, when the
// numbers measure the way to the goal, a bit per state for "has its number" and one
// for "reachable": 4 bytes per state from the start, and toward a goal about 1 while
// the distances of neighbouring states differ by less than 256; no object per state.
//
// The way to the goal is found backwards from the goal states: the states one move
// before a state are the points of a straight line through it (the line a fill,
// an empty or a pour comes along), so they are listed without trying every state
// against every move. Only the line's points on a face can have been reached, and
// when the line itself does not lie on a face that is at most its two ends.
//
// The caller has checked the capacities (0 and above), the start (within them) and
// that FaceIndex::cellCount(capacities) is below UINT32_MAX.
class DistanceField {
public:
    // What distance() says of a state never reached from the start, and of a
    // reached one from which the goal cannot be reached.
    static constexpr std::uint32_t Unreachable = UINT32_MAX;
    static constexpr std::uint32_t NoWay = UINT32_MAX - 1;

    DistanceField(const Amounts& capacities, const Amounts& start);

    // False when `cancel` was set before the field was complete. `goal` may be null.
    bool compute(const SolverGoal* goal, const std::atomic<bool>* cancel);
    // The way to the goal alone, for every state on the faces whether the start
    // reaches it or not: what a coach needs, who only ever asks of states the pupil
    // has reached. Half the work of compute(). `progress`, when given, learns now
    // and then how many states have their distance.
    bool computeTowardGoal(const SolverGoal& goal, const std::atomic<bool>* cancel,
        std::atomic<std::uint64_t>* progress = nullptr);
    // The same a layer at a time: begin, then advance until a state has its distance,
    // which every nearer state then has too. Until the way back from the goal is
    // complete, distance() answers only for the states that know() says.
    void beginTowardGoal(const SolverGoal& goal);
    void advanceUntil(const Amounts& amounts);
    bool complete() const { return Remaining.empty(); }
    bool knows(const Amounts& amounts) const;

    bool towardGoal() const { return TowardGoal; }
    bool reachable(const Amounts& amounts) const;
    // The fewest moves, or Unreachable, or NoWay.
    std::uint32_t distance(const Amounts& amounts) const;
    std::uint64_t reachableCount() const { return ReachableCount; }
    // The largest known distance among the reachable states.
    std::uint32_t maxDistance() const { return MaxDistance; }
    // Whether some reachable state cannot reach the goal.
    bool hasDeadEnds() const { return DeadEnds; }

    const Amounts& capacities() const { return Rule.capacities(); }
    const Amounts& start() const { return Start; }

private:
    static constexpr std::uint32_t Unknown = UINT32_MAX;

    // The cell of a state and its place in the bit sets, or false for a state inside
    // the box other than the start.
    bool cellOf(const Amounts& amounts, std::uint64_t& cell, std::uint64_t& bit) const;
    bool fromStart(const std::atomic<bool>* cancel);
    // One layer further back from the goal; false when cancelled.
    bool advanceLayer(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress);
    void finishTowardGoal();
    void seedGoal(const SolverGoal& goal, FaceLayer& frontier);
    // Gives a cell its distance unless it has one; false when it had.
    bool settle(std::uint64_t cell, std::uint32_t distance);
    bool isSettled(std::uint64_t cell) const { return Settled.has(cell); }
    std::uint64_t cellCount() const { return Faces.size() + 1; }

    static constexpr std::size_t NoOther = 3;
    // `faces`: those under `state`.
    void pullAll(const Amounts& state, std::uint32_t faces);
    template <std::size_t face>
    void pullOnFace(const Amounts& state);
    template <MoveRule::Move move>
    void pull(const Amounts& state, std::uint32_t faces);
    // Settles a point one layer further from the goal; `faces`: those under it. The
    // point is taken by value: built in registers by the caller, it is never read
    // back from stores still on their way to memory.
    void settleBack(Amounts point, std::uint32_t faces);
    // The line ends to settle, held back a few dozen at a time: their bits lie
    // anywhere, and asking for them well ahead lets the loads overlap. Within a layer
    // the order they settle in changes nothing.
    void settlePending();
    struct Candidate {
        Amounts point;
        std::uint64_t cell;
        std::uint32_t faces;
    };
    std::array<Candidate, 64> Pending{};
    std::size_t PendingCount = 0;
    // The points of `point`'s line where `moved` holds low..high and `other`, if
    // any, the rest of `sum`; all on the faces `others`.
    template <std::size_t moved, std::size_t other>
    void along(Amounts point, std::int32_t sum, std::int32_t low, std::int32_t high, std::uint32_t others);
    std::uint32_t startTowardGoal(const SolverGoal& goal) const;
    void layLines();
    void summarise();

    MoveRule Rule;
    FaceIndex Faces;
    Amounts Start;
    // One number per cell; toward a goal only a settled cell's is ever written, in a
    // byte while the distances fit.
    CellDistances Distance;
    // One bit per state in FaceIndex::bitOf's places, only when TowardGoal after
    // compute(); empty after computeTowardGoal(), which takes every state on the
    // faces as reached.
    CellBits Reached;
    // One bit per cell toward a goal, set once the cell has its distance: most states
    // are met many times, and a bit answers from the cache where the distances would
    // not. The search back walks lines along the faces, which the cells' rows follow
    // better than tiles do.
    CellBits Settled;
    std::uint64_t SettledCount = 0;
    std::uint32_t SettledMax = 0;  // the largest distance settled
    // The way back from the goal while it is worked out: the states of the last layer
    // settled, the layer's distance, the goal and how many states have been expanded.
    FaceLayer Remaining;
    FaceLayer Following;  // the next layer, kept to be filled again
    // A bit per line along a face already walked, from LineBase[face][kind] on by
    // the amount the line keeps fixed; kind is the vessel filled or emptied along
    // it, or PourLine.
    static constexpr std::size_t PourLine = 3;
    std::array<std::array<std::uint64_t, 4>, 6> LineBase{};
    CellBits ScannedLines;
    std::uint32_t Layer = 0;
    SolverGoal Goal{};
    std::uint64_t Expanded = 0;
    bool TowardGoal = false;
    bool DeadEnds = false;
    std::uint64_t ReachableCount = 0;
    std::uint32_t MaxDistance = 0;
};

} // namespace litrion
