/*
 * Runs the breadth-first search level by level: Frontier holds the current level, and Next
 * collects the states first reached from it before the two swap. One bit per cell in Seen marks
 * the states already reached. With a goal, Parents keeps the index each state was first reached
 * from, and pathToGoal walks those links back from FoundIndex to StartIndex, recovering each move
 * with moveBetween. run sets up all of this state afresh, so pathToGoal is meaningful only after
 * it returns Found.
 */
#include "FaceSearch.h"

#include <algorithm>

namespace litrion {

namespace {

// Polling an atomic per state would cost more than the state itself.
constexpr std::uint64_t CancelPollMask = 4095;

bool isCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

} // namespace

FaceSearch::FaceSearch(const Amounts& capacities, const Amounts& start)
    : Rule(capacities)
    , Faces(capacities)
    , Start(start)
{
    // A start inside the box gets Faces.size(), the one cell past the faces.
    StartIndex = static_cast<std::uint32_t>(Faces.indexOf(start));
    FoundIndex = StartIndex;
}

FaceSearch::Outcome FaceSearch::run(const SolverGoal* goal, const std::atomic<bool>* cancel)
{
    const std::uint64_t cells = Faces.size() + 1;
    // One bit per cell, rounded up: 100 cells take 2 words.
    Seen.assign(cells / 64 + 1, 0);
    markSeen(StartIndex);
    if (goal != nullptr) {
        Parents.assign(cells, 0);
        // The start links to itself, so the walk back in pathToGoal stops there.
        Parents[StartIndex] = StartIndex;
    }
    Visited = 1;
    Depth = 0;
    FoundIndex = StartIndex;
    // A start that already meets the goal is Found at depth 0, with an empty path.
    if (goal != nullptr && goal->isMetBy(Start, Rule.capacities()))
        return Outcome::Found;

    Frontier.assign(1, Node{Start, StartIndex});
    std::uint64_t expanded = 0;
    while (!Frontier.empty()) {
        Next.clear();
        for (const Node& node : Frontier) {
            // Polls at expansions 0, 4096, 8192 and so on, so the first check comes before any
            // work.
            if ((expanded++ & CancelPollMask) == 0 && isCancelled(cancel))
                return Outcome::Cancelled;
            if (expand(node, goal))
                return Outcome::Found;
        }
        // Depth grows only for levels that reached new states; on Found it stays at the level
        // being expanded.
        if (!Next.empty())
            ++Depth;
        Frontier.swap(Next);
    }
    return Outcome::Exhausted;
}

bool FaceSearch::expand(const Node& node, const SolverGoal* goal)
{
    const MoveRule::Vessels before = MoveRule::withTapAndDrain(node.water);
    for (const MoveRule::Move& move : Rule.moves()) {
        // A move that changes nothing lands on a state already seen; that is cheaper
        // to find out here than by a branch on every move.
        MoveRule::Vessels after = before;
        Rule.apply(after, move);
        const auto index = static_cast<std::uint32_t>(Faces.indexOf(amountsOf(after)));
        // The bit set by markSeen is the only test of whether a state is new; a move that changes
        // nothing lands on its own state, which is already marked.
        if (!markSeen(index))
            continue;
        ++Visited;
        const Amounts water{after[0], after[1], after[2]};
        if (goal != nullptr) {
            // The first link made is kept, and levels are taken in order, so each link lies on a
            // shortest way from the start.
            Parents[index] = node.index;
            if (goal->isMetBy(water, Rule.capacities())) {
                FoundIndex = index;
                return true;
            }
        }
        Next.push_back(Node{water, index});
    }
    return false;
}

std::vector<Operation> FaceSearch::pathToGoal() const
{
    std::vector<Operation> path;
    // The links run from the goal back to the start, so the moves come out reversed and are turned
    // round below.
    for (std::uint32_t at = FoundIndex; at != StartIndex; at = Parents[at])
        path.push_back(moveBetween(Parents[at], at));
    std::reverse(path.begin(), path.end());
    return path;
}

std::uint64_t FaceSearch::bytesUsed() const
{
    // Capacities are counted, not sizes, because vectors keep their room after clear and swap, so
    // this gives the largest memory held.
    return Parents.capacity() * sizeof(std::uint32_t) + Seen.capacity() * sizeof(std::uint64_t)
        + (Frontier.capacity() + Next.capacity()) * sizeof(Node);
}

Amounts FaceSearch::stateOf(std::uint32_t index) const
{
    // The start may have the inside cell, which stateAt cannot turn back into amounts.
    return index == StartIndex ? Start : Faces.stateAt(index);
}

Operation FaceSearch::moveBetween(std::uint32_t from, std::uint32_t to) const
{
    const Amounts before = stateOf(from);
    const Amounts after = stateOf(to);
    // The first move that turns `before` into `after` is taken; when several moves give the same
    // state, any of them is a valid step.
    for (const MoveRule::Move& move : Rule.moves())
        if (Rule.next(before, move.op) == after)
            return move.op;
    // Every link was made by one of these moves, so this is never reached.
    return Rule.moves().front().op;
}

} // namespace litrion
