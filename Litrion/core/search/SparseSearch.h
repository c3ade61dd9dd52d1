#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Amounts.h"
#include "MoveRule.h"
#include "Operation.h"
#include "SolverGoal.h"

namespace litrion {

// Breadth-first search that keeps only the states it has met, for vessels whose
// faces hold too many states to number them all: a goal a few moves away is found
// at once however large the vessels are. Every state met takes a node of 20 bytes
// and a slot or two of a hash table; the search stops, saying so, before it would
// take more than its memory budget. The moves are tried in the order the dense
// search tries them, so both find the same solution.
class SparseSearch {
public:
    enum class Outcome { Found, Exhausted, Cancelled, OutOfMemory };

    // The caller has checked the capacities (0 and above) and the start (within them).
    SparseSearch(const Amounts& capacities, const Amounts& start, std::uint64_t budgetBytes);

    // The goal is not met by the start. `cancel` and `progress` as for FaceSearch.
    Outcome run(const SolverGoal& goal, const std::atomic<bool>* cancel,
        std::atomic<std::uint64_t>* progress = nullptr);

    // The moves from the start to the state that met the goal (after Found).
    std::vector<Operation> pathToGoal() const;

    std::uint64_t visitedCount() const { return Count; }
    // Memory the nodes and the table hold now.
    std::uint64_t bytesUsed() const;

private:
    struct Node {
        Amounts water;
        std::uint32_t from;
        std::uint8_t move;  // an Operation
    };
    static constexpr std::uint32_t ChunkBits = 16;
    static constexpr std::uint32_t ChunkSize = std::uint32_t{1} << ChunkBits;

    Node& node(std::uint32_t index) { return Chunks[index >> ChunkBits][index & (ChunkSize - 1)]; }
    const Node& node(std::uint32_t index) const { return Chunks[index >> ChunkBits][index & (ChunkSize - 1)]; }

    bool expand(std::uint32_t index, const SolverGoal& goal);
    template <MoveRule::Move move>
    bool tryMove(std::uint32_t index, const SolverGoal& goal);
    // Adds the state unless it was met before; false when it was, or when there is no room.
    bool add(const Amounts& water, std::uint32_t from, Operation op);
    bool roomFor(std::uint64_t nodes, std::uint64_t slots) const;
    bool growTable();
    std::uint64_t slotOf(const Amounts& water) const;

    MoveRule Rule;
    Amounts Start;
    std::uint64_t Budget;
    // Nodes in the order met, so a level of the search is a run of them; kept in
    // chunks that never move, so growing copies nothing.
    std::vector<std::unique_ptr<Node[]>> Chunks;
    std::uint32_t Count = 0;
    // Open addressing: a node's index + 1, 0 for a free slot; never more than half full.
    std::vector<std::uint32_t> Table;
    std::uint32_t Found = 0;
    bool OutOfRoom = false;
};

} // namespace litrion
