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
    LogFrom.clear();
    LogMove.clear();
    if (goal != nullptr) {
        // Reserving only claims address space; pages are taken as the log fills,
        // and it never has to be copied to grow.
        LogFrom.reserve(cells);
        LogMove.reserve(cells);
        LogFrom.push_back(0);
        LogMove.push_back(0);
    }
    Visited = 1;
    Depth = 0;
    Found = 0;
    if (goal != nullptr && goal->isMetBy(Start, Rule.capacities()))
        return Outcome::Found;

    Frontier.assign(1, Node{Start, 0});
    const SearchPoll poll(cancel, progress);
    std::uint64_t expanded = 0;
    while (!Frontier.empty()) {
        Next.clear();
        for (const Node& node : Frontier) {
            if (!poll.goOn(expanded++, Visited))
                return Outcome::Cancelled;
            if (expand(node, goal))
                return Outcome::Found;
        }
        if (!Next.empty())
            ++Depth;
        Frontier.swap(Next);
    }
    return Outcome::Exhausted;
}

// The twelve moves are unfolded at compile time: with the vessels of each move
// known, the state stays in registers and every index into it is a constant.
bool FaceSearch::expand(const Node& node, const SolverGoal* goal)
{
    const std::uint32_t faces = Faces.facesUnder(node.water);
    return [&]<std::size_t... move>(std::index_sequence<move...>) {
        return (tryMove<MoveRule::AllMoves[move]>(node, faces, goal) || ...);
    }(std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

template <MoveRule::Move move>
bool FaceSearch::tryMove(const Node& node, std::uint32_t faces, const SolverGoal* goal)
{
    // Pouring from an empty vessel or into a full one changes nothing.
    constexpr std::uint32_t idle = (move.source < 3 ? 1u << (2 * move.source) : 0u)
        | (move.target < 3 ? 2u << (2 * move.target) : 0u);
    if (!Rule.accepts(move) || (faces & idle) != 0)
        return false;
    Amounts after = node.water;
    Rule.apply<move>(after);
    if constexpr (move.source < 3)
        faces = Faces.withVessel(faces, move.source, after[move.source]);
    if constexpr (move.target < 3)
        faces = Faces.withVessel(faces, move.target, after[move.target]);
    return Seen.mark(Faces.bitOn(faces, after)) && reached(after, move.op, node.logged, faces, goal);
}

bool FaceSearch::reached(const Amounts& water, Operation op, std::uint32_t from, std::uint32_t faces,
    const SolverGoal* goal)
{
    ++Visited;
    if (Depths != nullptr)
        Depths[Faces.indexOn(faces, water)] = Depth + 1;
    if (goal == nullptr) {
        Next.push_back(Node{water, 0});
        return false;
    }
    const auto logged = static_cast<std::uint32_t>(LogFrom.size());
    LogFrom.push_back(from);
    LogMove.push_back(static_cast<std::uint8_t>(op));
    if (goal->isMetBy(water, Rule.capacities())) {
        Found = logged;
        return true;
    }
    Next.push_back(Node{water, logged});
    return false;
}

std::vector<Operation> FaceSearch::pathToGoal() const
{
    // Counted first and filled from the end: a path of millions of moves is never
    // copied or regrown.
    std::size_t length = 0;
    for (std::uint32_t at = Found; at != 0; at = LogFrom[at])
        ++length;
    std::vector<Operation> path(length);
    for (std::uint32_t at = Found; at != 0; at = LogFrom[at])
        path[--length] = static_cast<Operation>(LogMove[at]);
    return path;
}

std::uint64_t FaceSearch::bytesUsed() const
{
    return LogFrom.size() * sizeof(std::uint32_t) + LogMove.size() * sizeof(std::uint8_t)
        + Seen.bytes()
        + (Frontier.capacity() + Next.capacity()) * sizeof(Node);
}

} // namespace litrion
