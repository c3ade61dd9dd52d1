#include "DistanceField.h"

#include <algorithm>

#include "FaceSearch.h"

namespace litrion {

namespace {

// Polling an atomic per state would cost more than the state itself.
constexpr std::uint64_t CancelPollMask = 4095;

bool isCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

std::uint32_t faceBits(std::size_t vessel)
{
    return 3u << (2 * vessel);
}

} // namespace

DistanceField::DistanceField(const Amounts& capacities, const Amounts& start)
    : Rule(capacities)
    , Faces(capacities)
    , Start(start)
{
}

bool DistanceField::cellOf(const Amounts& amounts, std::uint64_t& cell) const
{
    cell = Faces.indexOf(amounts);
    return cell != Faces.size() || amounts == Start;
}

bool DistanceField::reachable(const Amounts& amounts) const
{
    return distance(amounts) != Unreachable;
}

std::uint32_t DistanceField::distance(const Amounts& amounts) const
{
    std::uint64_t cell = 0;
    if (!cellOf(amounts, cell))
        return Unreachable;
    if (!TowardGoal)
        return Distance[cell];  // Unknown is Unreachable
    if ((Reached[cell / 64] >> (cell % 64) & 1) == 0)
        return Unreachable;
    return Distance[cell] == Unknown ? NoWay : Distance[cell];
}

bool DistanceField::compute(const SolverGoal* goal, const std::atomic<bool>* cancel)
{
    TowardGoal = goal != nullptr;
    if (!fromStart(cancel) || (goal != nullptr && !backFromGoal(*goal, cancel)))
        return false;
    summarise();
    return true;
}

bool DistanceField::fromStart(const std::atomic<bool>* cancel)
{
    FaceSearch search(Rule.capacities(), Start);
    Distance.assign(Faces.size() + 1, Unknown);
    // Toward a goal the numbers are to measure the way on, and all that the way
    // from the start tells is whether a state was reached at all.
    if (!TowardGoal)
        search.recordDepths(Distance.data());
    if (search.run(nullptr, cancel) == FaceSearch::Outcome::Cancelled)
        return false;
    ReachableCount = search.visitedCount();
    if (TowardGoal)
        Reached = search.takeSeen();
    return true;
}

bool DistanceField::backFromGoal(const SolverGoal& goal, const std::atomic<bool>* cancel)
{
    Settled.assign(Distance.size() / 64 + 1, 0);
    std::vector<Amounts> frontier;
    std::vector<Amounts> next;
    seedGoal(goal, frontier);
    std::uint64_t visited = 0;
    for (std::uint32_t depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        for (const Amounts& state : frontier) {
            if ((visited++ & CancelPollMask) == 0 && isCancelled(cancel))
                return false;
            for (const MoveRule::Move& move : Rule.moves())
                forEachBefore(state, move, [&](const Amounts& before) {
                    if (settle(before, depth))
                        next.push_back(before);
                });
        }
        frontier.swap(next);
    }
    Settled = {};
    if (!Faces.isOnFace(Start))
        Distance[Faces.size()] = startTowardGoal(goal);
    return true;
}

bool DistanceField::settle(const Amounts& state, std::uint32_t distance)
{
    const std::uint64_t cell = Faces.indexOf(state);
    std::uint64_t& word = Settled[cell / 64];
    const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    Distance[cell] = distance;
    return true;
}

// Every goal state on a face, face by face: the three amounts of a face state are
// its fixed side and any amounts of the other two vessels.
void DistanceField::seedGoal(const SolverGoal& goal, std::vector<Amounts>& frontier)
{
    const Amounts& capacities = Rule.capacities();
    for (std::size_t fixed = 0; fixed < 3; ++fixed) {
        if (capacities[fixed] <= 0)
            continue;
        const std::size_t first = fixed == 0 ? 1 : 0;
        const std::size_t second = fixed == 2 ? 1 : 2;
        for (const std::int32_t side : {0, capacities[fixed]}) {
            Amounts state{};
            state[fixed] = side;
            for (state[first] = 0; state[first] <= capacities[first]; ++state[first])
                for (state[second] = 0; state[second] <= capacities[second]; ++state[second]) {
                    if (!goal.isMetBy(state, capacities))
                        continue;
                    if (settle(state, 0))
                        frontier.push_back(state);
                }
        }
    }
}

// The face states from which `move` leads to `state`. They lie on one line: the
// vessel filled or emptied takes any other amount, or the two vessels of a pour
// share what they hold now in any other way that the pour would end in `state`.
template <typename Visit>
void DistanceField::forEachBefore(const Amounts& state, const MoveRule::Move& move, Visit&& visit) const
{
    const Amounts& capacities = Rule.capacities();
    const bool fill = move.source == Tap;
    const bool empty = move.target == Drain;
    // The line is t[moved] = k for k in [low, high], and for a pour t[other] = sum - k.
    const std::size_t moved = fill ? move.target : empty ? move.source : move.target;
    std::int32_t low = 0;
    std::int32_t high = -1;
    std::int32_t sum = 0;
    if (fill) {
        if (state[moved] == capacities[moved])
            high = capacities[moved] - 1;
    } else if (empty) {
        if (state[moved] == 0) {
            low = 1;
            high = capacities[moved];
        }
    } else {
        const std::size_t from = move.source;
        if (state[from] == 0) {
            sum = state[moved];  // all of the source went into the target
            high = sum - 1;
        } else if (state[moved] == capacities[moved]) {
            sum = state[from] + capacities[moved];  // the target was filled up
            high = capacities[moved] - 1;
        }
        low = std::max(0, sum - capacities[from]);
    }
    if (low > high)
        return;
    std::uint32_t lineFaces = Faces.facesUnder(state) & ~faceBits(moved);
    if (!fill && !empty)
        lineFaces &= ~faceBits(move.source);
    const auto at = [&](std::int32_t k) {
        Amounts before = state;
        before[moved] = k;
        if (!fill && !empty)
            before[move.source] = sum - k;
        return before;
    };
    if (lineFaces != 0) {
        for (std::int32_t k = low; k <= high; ++k)
            visit(at(k));
        return;
    }
    // Off the faces the line's inner points are inside the box and never reached.
    const auto visitOnFace = [&](std::int32_t k) {
        const Amounts before = at(k);
        if (Faces.isOnFace(before))
            visit(before);
    };
    visitOnFace(low);
    if (high != low)
        visitOnFace(high);
}

// A start inside the box is left by the first move and never met again, so no
// state leads back to it: its way on is one move to the best of its next states.
std::uint32_t DistanceField::startTowardGoal(const SolverGoal& goal) const
{
    if (goal.isMetBy(Start, Rule.capacities()))
        return 0;
    std::uint32_t best = Unknown;
    for (const MoveRule::Move& move : Rule.moves()) {
        const std::optional<Amounts> after = Rule.next(Start, move.op);
        if (!after || !Faces.isOnFace(*after))
            continue;
        const std::uint32_t onward = Distance[Faces.indexOf(*after)];
        if (onward != Unknown)
            best = std::min(best, onward + 1);
    }
    return best;
}

void DistanceField::summarise()
{
    MaxDistance = 0;
    DeadEnds = false;
    for (std::size_t cell = 0; cell < Distance.size(); ++cell) {
        if (TowardGoal && (Reached[cell / 64] >> (cell % 64) & 1) == 0)
            continue;
        if (Distance[cell] == Unknown)
            DeadEnds = DeadEnds || TowardGoal;
        else
            MaxDistance = std::max(MaxDistance, Distance[cell]);
    }
}

} // namespace litrion
