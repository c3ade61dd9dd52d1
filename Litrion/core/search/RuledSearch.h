#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Amounts.h"
#include "MoveRule.h"
#include "Operation.h"
#include "SolverGoal.h"
#include "WaterRules.h"

namespace litrion {

// A plain breadth-first search over the states the allowed moves reach, for a task
// that takes the tap or the sink away: the dense searches lean on every fill and
// empty being there. Without a tap and a sink the water's total never changes, so a
// state is two amounts on a face of the box and there are only a few of them per
// litre of the vessels. Every reached state keeps its neighbours, so the fewest moves
// from each to the goal, or from the start to each, come from the one search.
class RuledSearch {
public:
    // As DistanceField says of a state never reached, and of one that cannot reach the goal.
    static constexpr std::uint32_t Unreachable = UINT32_MAX;
    static constexpr std::uint32_t NoWay = UINT32_MAX - 1;
    // What a state costs: its amounts, its twelve neighbours both ways, its distance and
    // its slot of the table.
    static constexpr std::uint64_t BytesPerState = 176;

    enum class Outcome { Done, TooLarge, Cancelled };

    // The caller has checked the capacities (0 and above) and the start (within them).
    RuledSearch(const Amounts& capacities, const Amounts& start, const WaterRules& rules);

    // Every state reached from the start, measured toward `goal` (the fewest moves
    // from each state to it) or, with no goal, from the start. Stops with TooLarge
    // before the states would take more than `budgetBytes`.
    Outcome run(const SolverGoal* goal, std::uint64_t budgetBytes, const std::atomic<bool>* cancel = nullptr);

    bool towardGoal() const { return TowardGoal; }
    bool reachable(const Amounts& amounts) const { return Index.contains(amounts); }
    // The fewest moves, or Unreachable, or NoWay.
    std::uint32_t distance(const Amounts& amounts) const;
    std::uint64_t reachableCount() const { return States.size(); }
    std::uint32_t maxDistance() const { return MaxDistance; }
    bool hasDeadEnds() const { return DeadEnds; }

    // Toward a goal, from a reached state that can reach it: at each step the first
    // move in button order that comes one move nearer.
    std::vector<Operation> pathFrom(const Amounts& from) const;

private:
    struct Hash {
        std::size_t operator()(const Amounts& a) const
        {
            std::uint64_t h = static_cast<std::uint32_t>(a[0]);
            h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(a[1]);
            h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(a[2]);
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    static constexpr std::uint32_t None = UINT32_MAX;

    MoveRule Rule;
    WaterRules Rules;
    Amounts Start;
    std::vector<Amounts> States;
    std::vector<std::array<std::uint32_t, 12>> Next;  // None where a move is refused
    std::vector<std::uint32_t> Distance;
    std::unordered_map<Amounts, std::uint32_t, Hash> Index;
    std::uint32_t MaxDistance = 0;
    bool DeadEnds = false;
    bool TowardGoal = false;
};

} // namespace litrion
