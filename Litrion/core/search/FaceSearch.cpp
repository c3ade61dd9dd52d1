#include "FaceSearch.h"

#include <algorithm>
#include <utility>

#include "SearchPoll.h"

namespace litrion {

FaceSearch::FaceSearch(const Amounts& capacities, const Amounts& start)
    : Rule(capacities)
    , Faces(capacities)
    , Start(start)
{
    StartBit = Faces.bitOf(start);
}

FaceSearch::Outcome FaceSearch::run(const SolverGoal* goal, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress)
{
    const std::uint64_t cells = Faces.size() + 1;
    Seen.assign(Faces.bitSize() + 1);
    Seen.mark(StartBit);
    if (Depths != nullptr)
        Depths[Faces.indexOf(Start)] = 0;
    Log.clear();
    if (goal != nullptr) {
        // Reserving only claims address space; pages are taken as the log fills,
        // and it never has to be copied to grow.
        Log.reserve(cells);
        Log.push_back(0);
    }
    Expanding = 0;
    Visited = 1;
    Depth = 0;
    Found = 0;
    if (goal != nullptr && goal->isMetBy(Start, Rule.capacities()))
        return Outcome::Found;

    Frontier.assign(1, Start);
    const SearchPoll poll(cancel, progress);
    while (!Frontier.empty()) {
        Next.clear();
        for (const Amounts& node : Frontier) {
            if (!poll.goOn(Expanding, Visited))
                return Outcome::Cancelled;
            if (expand(node, goal))
                return Outcome::Found;
            ++Expanding;
        }
        if (!Next.empty())
            ++Depth;
        Frontier.swap(Next);
    }
    return Outcome::Exhausted;
}

// The twelve moves are unfolded at compile time: with the vessels of each move
// known, the state stays in registers and every index into it is a constant.
bool FaceSearch::expand(const Amounts& node, const SolverGoal* goal)
{
    const std::uint32_t faces = Faces.facesUnder(node);
    return [&]<std::size_t... move>(std::index_sequence<move...>) {
        return (tryMove<MoveRule::AllMoves[move]>(node, faces, goal) || ...);
    }(std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

template <MoveRule::Move move>
bool FaceSearch::tryMove(const Amounts& node, std::uint32_t faces, const SolverGoal* goal)
{
    // Pouring from an empty vessel or into a full one changes nothing.
    constexpr std::uint32_t idle = (move.source < 3 ? 1u << (2 * move.source) : 0u)
        | (move.target < 3 ? 2u << (2 * move.target) : 0u);
    if (!Rule.accepts(move) || (faces & idle) != 0)
        return false;
    Amounts after = node;
    Rule.apply<move>(after);
    if constexpr (move.source < 3)
        faces = Faces.withVessel(faces, move.source, after[move.source]);
    if constexpr (move.target < 3)
        faces = Faces.withVessel(faces, move.target, after[move.target]);
    return Seen.mark(Faces.bitOn(faces, after)) && reached(after, move.op, faces, goal);
}

bool FaceSearch::reached(const Amounts& water, Operation op, std::uint32_t faces, const SolverGoal* goal)
{
    static_assert(MoveRule::AllMoves.size() < LogMove, "a state's children and its move share a byte");
    ++Visited;
    if (Depths != nullptr)
        Depths[Faces.indexOn(faces, water)] = Depth + 1;
    if (goal != nullptr) {
        ++Log[Expanding];
        Log.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(op) * LogMove));
        if (goal->isMetBy(water, Rule.capacities())) {
            Found = Log.size() - 1;
            return true;
        }
    }
    Next.push_back(water);
    return false;
}

// The start is level 0 alone, and each next level has as many states as those of the
// level before reached, so the levels are found by counting forwards; then the path
// is read backwards, a state's parent being the one of the level before whose children
// take in the state's place in its level.
std::vector<Operation> FaceSearch::pathToGoal() const
{
    const auto children = [&](std::uint64_t at) { return std::uint64_t{Log[at] % LogMove}; };
    std::vector<std::uint64_t> levels{0};  // place in the log of each level's first state
    for (std::uint64_t size = 1; levels.back() + size <= Found;) {
        std::uint64_t next = 0;
        for (std::uint64_t at = levels.back(); at < levels.back() + size; ++at)
            next += children(at);
        levels.push_back(levels.back() + size);
        size = next;
    }
    std::vector<Operation> path(levels.size() - 1);
    std::uint64_t at = Found;
    for (std::size_t level = path.size(); level > 0; --level) {
        path[level - 1] = static_cast<Operation>(Log[at] / LogMove);
        std::uint64_t rank = at - levels[level];
        at = levels[level - 1];
        for (; rank >= children(at); ++at)
            rank -= children(at);
    }
    return path;
}

std::uint64_t FaceSearch::bytesUsed() const
{
    return Log.size() + Seen.bytes() + (Frontier.capacity() + Next.capacity()) * sizeof(Amounts);
}

} // namespace litrion
