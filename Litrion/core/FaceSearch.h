#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "Amounts.h"
#include "FaceIndex.h"
#include "MoveRule.h"
#include "Operation.h"
#include "SolverGoal.h"

namespace litrion {

// Breadth-first search over the box's faces. One bit per face state answers "seen
// already?": that is asked for every move tried, and the bits stay in the cache
// where anything wider would not. Only two levels of the search are held as
// explicit states at any time. A search for a goal also keeps, per face state, a
// 32-bit link to the state it was first reached from; the move taken is recomputed
// from the two states when the path is read back. The start, when it lies inside
// the box, takes the one cell FaceIndex keeps past the faces.
//
// The caller has checked the capacities (0 and above), the start (within them) and
// that FaceIndex::cellCount(capacities) is below UINT32_MAX.
class FaceSearch {
public:
    enum class Outcome { Found, Exhausted, Cancelled };

    FaceSearch(const Amounts& capacities, const Amounts& start);

    // Stops at the first state that meets `goal`, or explores everything, without
    // keeping links, when `goal` is null. `cancel`, when given, is polled every few
    // thousand states.
    Outcome run(const SolverGoal* goal, const std::atomic<bool>* cancel);

    // The moves from the start to the state that met the goal (after Found).
    std::vector<Operation> pathToGoal() const;

    std::uint64_t visitedCount() const { return Visited; }
    std::uint32_t maxDepth() const { return Depth; }
    // Largest memory the search's own arrays have held.
    std::uint64_t bytesUsed() const;

private:
    struct Node {
        Amounts water;
        std::uint32_t index;
    };

    static std::span<const std::int32_t, 3> amountsOf(const MoveRule::Vessels& vessels)
    {
        return std::span<const std::int32_t, 3>(vessels.data(), 3);
    }

    bool expand(const Node& node, const SolverGoal* goal);
    // Marks the state seen; false when it was seen before.
    bool markSeen(std::uint32_t index)
    {
        std::uint64_t& word = Seen[index / 64];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }
    Amounts stateOf(std::uint32_t index) const;
    Operation moveBetween(std::uint32_t from, std::uint32_t to) const;

    MoveRule Rule;
    FaceIndex Faces;
    Amounts Start;
    std::uint32_t StartIndex;
    std::uint32_t FoundIndex;
    std::vector<std::uint32_t> Parents;
    std::vector<std::uint64_t> Seen;
    std::vector<Node> Frontier;
    std::vector<Node> Next;
    std::uint64_t Visited = 0;
    std::uint32_t Depth = 0;
};

} // namespace litrion
