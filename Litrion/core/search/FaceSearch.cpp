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
    // Faces 8 wide and more have square tiles, whose shifts the fast path takes as constants.
    Fast = capacities[0] > FaceIndex::SquareTiles && capacities[1] > FaceIndex::SquareTiles
        && capacities[2] > FaceIndex::SquareTiles;
}

FaceSearch::Outcome FaceSearch::run(const SolverGoal* goal, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress)
{
    const std::uint64_t cells = Faces.size() + 1;
    Halves = goal != nullptr && cells > HalvesFrom;
    Log.clear();
    if (goal != nullptr) {
        // Reserving only claims address space; pages are taken as the log fills,
        // and it never has to be copied to grow.
        Log.reserve(Halves ? cells / 2 + 1 : cells);
        Log.push_back(0);
    }
    Found = 0;
    const Outcome outcome = search(goal, cancel, progress);
    return outcome == Outcome::Found && Halves ? traceMoves(cancel, progress) : outcome;
}

FaceSearch::Outcome FaceSearch::search(const SolverGoal* goal, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress)
{
    Seen.assign(Faces.bitSize() + 1);
    Seen.mark(StartBit);
    if (Depths != nullptr)
        Depths[Faces.indexOf(Start)] = 0;
    Expanding = 0;
    Visited = 1;
    Depth = 0;
    if (goal != nullptr && goal->isMetBy(Start, Rule.capacities()))
        return Outcome::Found;

    Frontier.assign(1, Node{Start, kindOf(Faces.facesUnder(Start))});
    const Places at = places();
    const SearchPoll poll(cancel, progress);
    while (!Frontier.empty()) {
        Next.clear();
        for (const Node& node : Frontier) {
            if (!poll.goOn(Expanding, Visited))
                return Outcome::Cancelled;
            bool found = false;
            switch (node.kind) {
            case 0: found = expandOnFace<0>(at, node.water, goal); break;
            case 1: found = expandOnFace<1>(at, node.water, goal); break;
            case 2: found = expandOnFace<2>(at, node.water, goal); break;
            case 3: found = expandOnFace<3>(at, node.water, goal); break;
            case 4: found = expandOnFace<4>(at, node.water, goal); break;
            case 5: found = expandOnFace<5>(at, node.water, goal); break;
            default: found = expand(node.water, goal); break;
            }
            if (found)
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
    return Seen.mark(Faces.bitOn(faces, after)) && reached(after, move.op, kindOf(faces), goal);
}

FaceSearch::Places FaceSearch::places()
{
    Places at{Seen.words(), {}, {}, Faces.cornerPlace(0, 0, 0), Rule.capacities()};
    for (std::size_t face = 0; face < at.planes.size(); ++face)
        at.planes[face] = Faces.plane(face);
    for (std::size_t first = 0; first < 3; ++first)
        for (std::size_t next = first + 1; next < 3; ++next)
            for (std::uint32_t sides = 0; sides < 4; ++sides)
                at.edges[FaceIndex::edgeOf(first, sides >> 1, next, sides & 1)] =
                    Faces.edgePlaceOfPresent(first, sides >> 1, next, sides & 1, 1);
    return at;
}

template <std::size_t face>
bool FaceSearch::expandOnFace(const Places& at, Amounts node, const SolverGoal* goal)
{
    return movesOnFace<face>(at, node, goal, std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

template <std::size_t face, std::size_t... move>
bool FaceSearch::movesOnFace(const Places& at, Amounts node, const SolverGoal* goal, std::index_sequence<move...>)
{
    return (moveOnFace<face, MoveRule::AllMoves[move]>(at, node, goal) || ...);
}

// The state lies on `face` alone: its vessel at that side, the other two strictly
// between empty and full. A move that fills or empties another vessel, or pours
// between the other two, ends on an edge; one that fills, empties or pours the
// face's own vessel ends on a face alone but where what it pours meets a bound.
template <std::size_t face, MoveRule::Move move>
bool FaceSearch::moveOnFace(const Places& at, Amounts node, const SolverGoal* goal)
{
    constexpr std::size_t vessel = face / 2;
    constexpr std::uint32_t side = face % 2;
    const Amounts& capacity = at.capacity;
    Amounts after = node;
    if constexpr (move.source == Tap || move.target == Drain) {
        constexpr bool fill = move.source == Tap;
        constexpr std::size_t changed = fill ? move.target : move.source;
        after[changed] = fill ? capacity[changed] : 0;
        if constexpr (changed == vessel) {
            if constexpr (side == (fill ? 1u : 0u))
                return false;  // full already, or empty
            else
                return toFace<2 * vessel + (fill ? 1 : 0)>(at, after, move.op, goal);
        } else {
            return toEdge<std::min(vessel, changed), vessel < changed ? side : (fill ? 1u : 0u),
                std::max(vessel, changed), vessel < changed ? (fill ? 1u : 0u) : side>(at, after, move.op, goal);
        }
    } else {
        constexpr std::size_t from = move.source;
        constexpr std::size_t to = move.target;
        constexpr std::size_t third = 3 - from - to;
        if constexpr ((from == vessel && side == 0) || (to == vessel && side == 1)) {
            return false;  // pouring from an empty vessel or into a full one
        } else if constexpr (from != vessel && to != vessel) {
            const std::int64_t sum = std::int64_t{node[from]} + node[to];
            if (sum < capacity[to]) {
                after[from] = 0;
                after[to] = static_cast<std::int32_t>(sum);
                return toEdge<std::min(vessel, from), vessel < from ? side : 0u, std::max(vessel, from),
                    vessel < from ? 0u : side>(at, after, move.op, goal);
            }
            if (sum == capacity[to]) {
                after[from] = 0;
                after[to] = capacity[to];
                return toCorner(at, after, move.op, goal);
            }
            after[from] = static_cast<std::int32_t>(sum - capacity[to]);
            after[to] = capacity[to];
            return toEdge<std::min(vessel, to), vessel < to ? side : 1u, std::max(vessel, to), vessel < to ? 1u : side>(
                at, after, move.op, goal);
        } else if constexpr (from == vessel) {
            // All of the full vessel goes in, or the target is filled up.
            const std::int32_t room = capacity[to] - node[to];
            if (capacity[vessel] < room) {
                after[vessel] = 0;
                after[to] = node[to] + capacity[vessel];
                return toFace<2 * vessel>(at, after, move.op, goal);
            }
            if (capacity[vessel] == room) {
                after[vessel] = 0;
                after[to] = capacity[to];
                return toEdge<std::min(vessel, to), vessel < to ? 0u : 1u, std::max(vessel, to), vessel < to ? 1u : 0u>(
                    at, after, move.op, goal);
            }
            after[vessel] = capacity[vessel] - room;
            after[to] = capacity[to];
            return toFace<2 * to + 1>(at, after, move.op, goal);
        } else {
            // Into the empty vessel: all of the source, or as much as it holds.
            if (node[from] < capacity[vessel]) {
                after[vessel] = node[from];
                after[from] = 0;
                return toFace<2 * from>(at, after, move.op, goal);
            }
            if (node[from] == capacity[vessel]) {
                after[vessel] = capacity[vessel];
                after[from] = 0;
                return toEdge<std::min(vessel, from), vessel < from ? 1u : 0u, std::max(vessel, from),
                    vessel < from ? 0u : 1u>(at, after, move.op, goal);
            }
            after[vessel] = capacity[vessel];
            after[from] = node[from] - capacity[vessel];
            return toFace<2 * vessel + 1>(at, after, move.op, goal);
        }
        static_cast<void>(third);
    }
}

template <std::size_t face>
bool FaceSearch::toFace(const Places& at, Amounts after, Operation op, const SolverGoal* goal)
{
    constexpr auto others = FaceIndex::othersOf(face / 2);
    const std::uint64_t bit = at.planes[face].placeSquare(static_cast<std::uint64_t>(after[others[0]] - 1),
        static_cast<std::uint64_t>(after[others[1]] - 1));
    return CellBits::mark(at.words, bit) && reached(after, op, face, goal);
}

template <std::size_t first, std::uint32_t firstSide, std::size_t next, std::uint32_t nextSide>
bool FaceSearch::toEdge(const Places& at, Amounts after, Operation op, const SolverGoal* goal)
{
    const std::uint64_t bit = at.edges[FaceIndex::edgeOf(first, firstSide, next, nextSide)]
        + static_cast<std::uint64_t>(after[3 - first - next] - 1);
    return CellBits::mark(at.words, bit) && reached(after, op, Rim, goal);
}

bool FaceSearch::toCorner(const Places& at, Amounts after, Operation op, const SolverGoal* goal)
{
    const auto side = [&](std::size_t vessel) { return after[vessel] == at.capacity[vessel] ? 1u : 0u; };
    return CellBits::mark(at.words, at.corners + (side(0) << 2 | side(1) << 1 | side(2))) && reached(after, op, Rim, goal);
}

bool FaceSearch::reached(Amounts water, Operation op, std::uint32_t kind, const SolverGoal* goal)
{
    static_assert(MoveRule::AllMoves.size() < LogMove, "a state's children and its move share a byte");
    const std::uint64_t place = Visited++;
    if (Depths != nullptr)
        Depths[Faces.indexOf(water)] = Depth + 1;
    if (Tracing) {
        // The second pass after a search that logged half a byte a state: the moves
        // of the path are picked up as its states are reached again.
        if (place == Traced[TracedMoves.size()]) {
            TracedMoves.push_back(op);
            if (TracedMoves.size() == Traced.size())
                return true;
        }
    } else if (goal != nullptr) {
        if (Halves) {
            Log[Expanding / 2] = static_cast<std::uint8_t>(Log[Expanding / 2] + (Expanding % 2 == 0 ? 1 : LogMove));
            if (place % 2 == 0)
                Log.push_back(0);
        } else {
            ++Log[Expanding];
            Log.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(op) * LogMove));
        }
        if (goal->isMetBy(water, Rule.capacities())) {
            Found = place;
            return true;
        }
    }
    Next.push_back(Node{water, kind});
    return false;
}

// The start is level 0 alone, and each next level has as many states as those of the
// level before reached, so the levels are found by counting forwards; then the path
// is read backwards, a state's parent being the one of the level before whose children
// take in the state's place in its level.
std::vector<Operation> FaceSearch::pathToGoal() const
{
    if (Halves)
        return TracedMoves;
    std::vector<Operation> path;
    for (const std::uint64_t at : placesOnPath())
        path.push_back(static_cast<Operation>(Log[at] / LogMove));
    return path;
}

std::vector<std::uint64_t> FaceSearch::placesOnPath() const
{
    const auto children = [&](std::uint64_t at) -> std::uint64_t {
        if (Halves)
            return at % 2 == 0 ? Log[at / 2] % LogMove : Log[at / 2] / LogMove;
        return Log[at] % LogMove;
    };
    std::vector<std::uint64_t> levels{0};  // place in the log of each level's first state
    for (std::uint64_t size = 1; levels.back() + size <= Found;) {
        std::uint64_t next = 0;
        for (std::uint64_t at = levels.back(); at < levels.back() + size; ++at)
            next += children(at);
        levels.push_back(levels.back() + size);
        size = next;
    }
    std::vector<std::uint64_t> places(levels.size() - 1);
    std::uint64_t at = Found;
    for (std::size_t level = places.size(); level > 0; --level) {
        places[level - 1] = at;
        std::uint64_t rank = at - levels[level];
        at = levels[level - 1];
        for (; rank >= children(at); ++at)
            rank -= children(at);
    }
    return places;
}

// The log kept no moves: the same search again, in the same order, reaches the states
// of the path at the same places and says by which move.
FaceSearch::Outcome FaceSearch::traceMoves(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress)
{
    Traced = placesOnPath();
    Log = {};
    TracedMoves.clear();
    if (Traced.empty())
        return Outcome::Found;
    TracedMoves.reserve(Traced.size());
    Tracing = true;
    const SolverGoal never = SolverGoal::exactState({-1, -1, -1});
    const Outcome outcome = search(&never, cancel, progress);
    Tracing = false;
    return outcome;
}

std::uint64_t FaceSearch::bytesUsed() const
{
    return Log.size() + Seen.bytes() + (Frontier.capacity() + Next.capacity()) * sizeof(Node);
}

} // namespace litrion
