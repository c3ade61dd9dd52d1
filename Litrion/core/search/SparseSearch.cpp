/*
 * Runs a breadth-first search that stores each state it meets as a node in arrival order, inside
 * fixed chunks, with a hash table of node index + 1 used to spot states seen before. run() clears
 * everything, seeds the start as node 0, then expands nodes in index order while add() appends
 * their new neighbours at the end. That order is what makes it breadth-first. Each node records
 * its parent and move, so pathToGoal(), valid only after run() returned Found, follows the parents
 * back to node 0.
 */
#include "SparseSearch.h"

#include <utility>

#include "SearchPoll.h"

namespace litrion {

namespace {

constexpr std::uint64_t FirstTableSlots = 1024;

// Scrambles the bits so that the low bits, which slotOf keeps, depend on the whole key.
std::uint64_t mixed(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

} // namespace

SparseSearch::SparseSearch(const Amounts& capacities, const Amounts& start, std::uint64_t budgetBytes)
    : Rule(capacities)
    , Start(start)
    , Budget(budgetBytes)
{
}

std::uint64_t SparseSearch::bytesUsed() const
{
    return Chunks.size() * std::uint64_t{ChunkSize} * sizeof(Node) + Table.size() * sizeof(std::uint32_t);
}

bool SparseSearch::roomFor(std::uint64_t chunks, std::uint64_t slots) const
{
    return chunks * ChunkSize * sizeof(Node) + slots * sizeof(std::uint32_t) <= Budget;
}

std::uint64_t SparseSearch::slotOf(const Amounts& water) const
{
    // The three amounts are packed at different shifts before mixing. Table size starts at 1024
    // and only doubles, so masking with size - 1 picks a slot.
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(water[0])) << 32
        ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(water[1])) << 16
        ^ mixed(static_cast<std::uint32_t>(water[2]));
    return mixed(key) & (Table.size() - 1);
}

// The old table and the new one are both held while the nodes move over.
bool SparseSearch::growTable()
{
    const std::uint64_t slots = Table.size() * 2;
    // Budget counts the old and the doubled table together, since both are alive while entries are
    // re-placed.
    if (!roomFor(Chunks.size(), Table.size() + slots))
        return false;
    std::vector<std::uint32_t> old(slots, 0);
    old.swap(Table);
    for (std::uint32_t entry : old) {
        if (entry == 0)
            continue;
        // Entries hold index + 1, so 0 can mark a free slot.
        std::uint64_t slot = slotOf(node(entry - 1).water);
        while (Table[slot] != 0)
            slot = (slot + 1) & (Table.size() - 1);
        Table[slot] = entry;
    }
    return true;
}

bool SparseSearch::add(const Amounts& water, std::uint32_t from, Operation op)
{
    std::uint64_t slot = slotOf(water);
    // Linear probing: reaching a free slot means the state is new, while an equal state means a
    // duplicate.
    for (; Table[slot] != 0; slot = (slot + 1) & (Table.size() - 1))
        if (node(Table[slot] - 1).water == water)
            return false;
    // With ChunkSize 65536, node 65536 is the first to need a second chunk.
    const bool newChunk = Count % ChunkSize == 0;
    // Keeps the table at most half full: with 1024 slots, adding the 513th node doubles it to
    // 2048.
    const bool fuller = std::uint64_t{Count} + 1 > Table.size() / 2;
    if ((newChunk && !roomFor(Chunks.size() + 1, Table.size())) || Count == UINT32_MAX - 1) {
        OutOfRoom = true;
        return false;
    }
    if (newChunk)
        Chunks.push_back(std::make_unique<Node[]>(ChunkSize));
    node(Count) = Node{water, from, static_cast<std::uint8_t>(op)};
    ++Count;
    if (fuller) {
        if (!growTable()) {
            OutOfRoom = true;
            return false;
        }
        // The earlier slot belongs to the old table; the new node was not yet in it, so it is
        // placed after the rehash.
        slot = slotOf(water);
        while (Table[slot] != 0)
            slot = (slot + 1) & (Table.size() - 1);
    }
    Table[slot] = Count;
    return true;
}

SparseSearch::Outcome SparseSearch::run(const SolverGoal& goal, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress)
{
    Chunks.clear();
    Count = 0;
    Found = 0;
    OutOfRoom = false;
    Table.assign(FirstTableSlots, 0);
    // The start is node 0, and its `from` of 0 is where pathToGoal stops.
    if (!add(Start, 0, Operation{}))
        return Outcome::OutOfMemory;
    const SearchPoll poll(cancel, progress);
    // Count grows as nodes are expanded; when no unexpanded node is left, every reachable state
    // has been met.
    for (std::uint32_t at = 0; at < Count; ++at) {
        if (!poll.goOn(at, Count))
            return Outcome::Cancelled;
        // expand also stops early when add ran out of room.
        if (expand(at, goal))
            return OutOfRoom ? Outcome::OutOfMemory : Outcome::Found;
    }
    return Outcome::Exhausted;
}

// As in the dense search, the twelve moves are unfolded at compile time.
bool SparseSearch::expand(std::uint32_t index, const SolverGoal& goal)
{
    return [&]<std::size_t... move>(std::index_sequence<move...>) {
        // The || fold stops at the first move that meets the goal or runs out of room.
        return (tryMove<MoveRule::AllMoves[move]>(index, goal) || ...);
    }(std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

template <MoveRule::Move move>
bool SparseSearch::tryMove(std::uint32_t index, const SolverGoal& goal)
{
    if (!Rule.accepts(move))
        return false;
    const Amounts before = node(index).water;
    Amounts after = before;
    Rule.apply<move>(after);
    if (after == before)
        return false;
    // A duplicate returns false so the search carries on; running out of room stops it.
    if (!add(after, index, move.op))
        return OutOfRoom;
    if (!goal.isMetBy(after, Rule.capacities()))
        return false;
    Found = Count - 1;
    return true;
}

std::vector<Operation> SparseSearch::pathToGoal() const
{
    std::size_t length = 0;
    // One pass to count the moves, then a second pass fills them in from the back.
    for (std::uint32_t at = Found; at != 0; at = node(at).from)
        ++length;
    std::vector<Operation> path(length);
    for (std::uint32_t at = Found; at != 0; at = node(at).from)
        path[--length] = static_cast<Operation>(node(at).move);
    return path;
}

} // namespace litrion
