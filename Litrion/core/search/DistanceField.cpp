#include "DistanceField.h"

#include <algorithm>
#include <bit>

#include "FaceSearch.h"
#include "SearchPoll.h"

namespace litrion {

namespace {

constexpr std::uint32_t emptyFace(std::size_t vessel)
{
    return 1u << (2 * vessel);
}

constexpr std::uint32_t fullFace(std::size_t vessel)
{
    return 2u << (2 * vessel);
}

constexpr std::uint32_t faceBits(std::size_t vessel)
{
    return emptyFace(vessel) | fullFace(vessel);
}

// Whether `move` can end on `face` (a bit of FaceIndex::facesUnder): a fill leaves its
// vessel full, an empty leaves it empty, a pour leaves its source empty or its target full.
constexpr bool endsOn(const MoveRule::Move& move, std::size_t face)
{
    std::uint32_t leaves = 0;
    if (move.source == Tap)
        leaves = fullFace(move.target);
    else if (move.target == Drain)
        leaves = emptyFace(move.source);
    else
        leaves = emptyFace(move.source) | fullFace(move.target);
    return (leaves >> face & 1) != 0;
}

} // namespace

DistanceField::DistanceField(const Amounts& capacities, const Amounts& start)
    : Rule(capacities)
    , Faces(capacities)
    , Start(start)
{
}

bool DistanceField::cellOf(const Amounts& amounts, std::uint64_t& cell, std::uint64_t& bit) const
{
    const std::uint32_t faces = Faces.facesUnder(amounts);
    cell = Faces.indexOn(faces, amounts);
    bit = Faces.bitOn(faces, amounts);
    return faces != 0 || amounts == Start;
}

bool DistanceField::reachable(const Amounts& amounts) const
{
    return distance(amounts) != Unreachable;
}

std::uint32_t DistanceField::distance(const Amounts& amounts) const
{
    std::uint64_t cell = 0;
    std::uint64_t bit = 0;
    if (!cellOf(amounts, cell, bit))
        return Unreachable;
    if (!TowardGoal)
        return Distance[cell];  // Unknown is Unreachable
    if (!Reached.empty() && !Reached.has(bit))
        return Unreachable;
    return isSettled(cell) ? Distance[cell] : NoWay;
}

bool DistanceField::compute(const SolverGoal* goal, const std::atomic<bool>* cancel)
{
    TowardGoal = goal != nullptr;
    Reached = {};
    if (!fromStart(cancel))
        return false;
    if (goal == nullptr) {
        summarise();
        return true;
    }
    // The way back from the goal, keeping the states reached from the start.
    CellBits reached = std::move(Reached);
    const std::uint64_t reachable = ReachableCount;
    if (!computeTowardGoal(*goal, cancel, nullptr))
        return false;
    Reached = std::move(reached);
    ReachableCount = reachable;
    summarise();
    return true;
}

bool DistanceField::computeTowardGoal(const SolverGoal& goal, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* progress)
{
    beginTowardGoal(goal);
    while (!complete())
        if (!advanceLayer(cancel, progress))
            return false;
    return true;
}

void DistanceField::beginTowardGoal(const SolverGoal& goal)
{
    TowardGoal = true;
    Reached = {};
    // Toward a goal a distance is read only once its cell is settled.
    Distance.allocate(cellCount(), false);
    ReachableCount = Faces.size() + (Faces.isOnFace(Start) ? 0 : 1);
    Settled.assign(cellCount());
    SettledCount = 0;
    SettledMax = 0;
    layLines();
    Remaining.clear();
    PendingCount = 0;  // a build cancelled in the middle of a layer may have left some
    Layer = 0;
    Goal = goal;
    Expanded = 0;
    seedGoal(goal, Remaining);
    if (Remaining.empty())
        finishTowardGoal();
}

bool DistanceField::knows(const Amounts& amounts) const
{
    if (complete())
        return true;
    const std::uint64_t cell = Faces.indexOf(amounts);
    return cell != Faces.size() && isSettled(cell);
}

// A state inside the box takes its way on from the states after it, which may lie
// anywhere: for it the way back is worked out whole.
void DistanceField::advanceUntil(const Amounts& amounts)
{
    while (!complete() && !knows(amounts))
        advanceLayer(nullptr, nullptr);
}

bool DistanceField::fromStart(const std::atomic<bool>* cancel)
{
    FaceSearch search(Rule.capacities(), Start);
    // Toward a goal the numbers are to measure the way on, and all that the way
    // from the start tells is whether a state was reached at all.
    if (!TowardGoal) {
        Distance.allocate(cellCount(), true);
        std::fill_n(Distance.wide(), cellCount(), Unknown);
        search.recordDepths(Distance.wide());
    }
    if (search.run(nullptr, cancel) == FaceSearch::Outcome::Cancelled)
        return false;
    ReachableCount = search.visitedCount();
    if (TowardGoal)
        Reached = search.takeSeen();
    return true;
}

bool DistanceField::advanceLayer(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress)
{
    Following.clear();
    ++Layer;
    const SearchPoll poll(cancel, progress);
    const auto expand = [&](const std::vector<Amounts>& states, auto pullOne) {
        for (const Amounts& state : states) {
            const std::uint64_t step = Expanded++;
            if (!poll.goOn(step, Expanded))
                return false;
            pullOne(state);
        }
        return true;
    };
    const bool whole = [&]<std::size_t... face>(std::index_sequence<face...>) {
        return (expand(Remaining.onFace(face), [&](const Amounts& state) { pullOnFace<face>(state); }) && ...);
    }(std::make_index_sequence<FaceLayer::FaceCount>{});
    if (!whole || !expand(Remaining.onRims(), [&](const Amounts& state) { pullAll(state, Faces.facesUnder(state)); }))
        return false;
    settlePending();
    std::swap(Remaining, Following);
    if (Remaining.empty())
        finishTowardGoal();
    return true;
}

void DistanceField::finishTowardGoal()
{
    Remaining.release();
    Following.release();
    ScannedLines = {};
    if (!Faces.isOnFace(Start))
        if (const std::uint32_t distance = startTowardGoal(Goal); distance != Unknown)
            settle(Faces.size(), distance);
    summarise();
}

bool DistanceField::settle(std::uint64_t cell, std::uint32_t distance)
{
    if (Settled.has(cell))
        return false;
    Distance.set(cell, distance, Settled);
    Settled.mark(cell);
    ++SettledCount;
    SettledMax = std::max(SettledMax, distance);
    return true;
}

// Every goal state on a face, face by face: the three amounts of a face state are
// its fixed side and any amounts of the other two vessels. A state meets the goal
// only where some vessel holds the goal's amount, so a face is searched along those
// lines alone, or whole when its own side is that amount; a goal state is seeded alone.
void DistanceField::seedGoal(const SolverGoal& goal, FaceLayer& frontier)
{
    const Amounts& capacities = Rule.capacities();
    const auto seed = [&](const Amounts& state) {
        if (goal.isMetBy(state, capacities) && settle(Faces.indexOf(state), 0))
            frontier.push(state, Faces.facesUnder(state));
    };
    if (goal.kind == SolverGoal::State) {
        for (std::size_t i = 0; i < 3; ++i)
            if (goal.state[i] < 0 || goal.state[i] > capacities[i])
                return;
        if (Faces.isOnFace(goal.state))
            seed(goal.state);
        return;
    }
    for (std::size_t fixed = 0; fixed < 3; ++fixed) {
        if (capacities[fixed] <= 0)
            continue;
        const auto [first, second] = FaceIndex::othersOf(fixed);
        for (const std::int32_t side : {0, capacities[fixed]}) {
            Amounts state{};
            state[fixed] = side;
            const auto along = [&](std::size_t free) {
                for (state[free] = 0; state[free] <= capacities[free]; ++state[free])
                    seed(state);
            };
            for (std::size_t held = 0; held < 3; ++held) {
                if (goal.kind == SolverGoal::Vessel && static_cast<int>(held) != goal.vessel)
                    continue;
                if (held == fixed) {
                    if (goal.amount == side)
                        for (state[first] = 0; state[first] <= capacities[first]; ++state[first])
                            along(second);
                } else if (goal.amount >= 0 && goal.amount <= capacities[held]) {
                    state[held] = goal.amount;
                    along(held == first ? second : first);
                    state[held] = 0;
                }
            }
        }
    }
}

// The states one move before `state` lie on a line through it for each move: the
// vessel filled or emptied held any other amount, or the two vessels of a pour
// shared what they hold now in any other way that the pour would end in `state`.
// Only the points of a line that lie on a face can have been reached, and when the
// line does not run along a face that is at most its two ends. As in the forward
// search, the twelve moves are unfolded at compile time and the faces under a
// point follow from those under `state`.
void DistanceField::pullAll(const Amounts& state, std::uint32_t faces)
{
    [&]<std::size_t... move>(std::index_sequence<move...>) {
        (pull<MoveRule::AllMoves[move]>(state, faces), ...);
    }(std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

// A state on one face alone is left by three moves only: those that leave the face's
// vessel full, or empty, and the compiler keeps no others.
template <std::size_t face>
void DistanceField::pullOnFace(const Amounts& state)
{
    [&]<std::size_t... move>(std::index_sequence<move...>) {
        ((endsOn(MoveRule::AllMoves[move], face) ? pull<MoveRule::AllMoves[move]>(state, 1u << face) : void()), ...);
    }(std::make_index_sequence<MoveRule::AllMoves.size()>{});
}

template <MoveRule::Move move>
void DistanceField::pull(const Amounts& state, std::uint32_t faces)
{
    if (!Rule.accepts(move))
        return;
    const Amounts& capacities = Rule.capacities();
    if constexpr (move.source == Tap || move.target == Drain) {
        constexpr bool fill = move.source == Tap;
        constexpr std::size_t vessel = fill ? move.target : move.source;
        // A fill leaves the vessel full, an empty leaves it empty.
        if ((faces & (fill ? fullFace(vessel) : emptyFace(vessel))) == 0)
            return;
        const std::uint32_t others = faces & ~faceBits(vessel);
        Amounts point = state;
        point[vessel] = fill ? 0 : capacities[vessel];
        settleBack(point, Faces.withVessel(others, vessel, point[vessel]));
        if (others != 0)
            along<vessel, NoOther>(state, 0, 1, capacities[vessel] - 1, others);
    } else {
        constexpr std::size_t from = move.source;
        constexpr std::size_t to = move.target;
        // What the two vessels hold together, and the most the target held before.
        std::int32_t sum = 0;
        std::int32_t high = 0;
        if ((faces & emptyFace(from)) != 0) {
            sum = state[to];  // all of the source went into the target
            high = sum - 1;
        } else if ((faces & fullFace(to)) != 0) {
            sum = state[from] + capacities[to];  // the target was filled up
            high = capacities[to] - 1;
        } else {
            return;
        }
        const std::int32_t low = std::max(0, sum - capacities[from]);
        if (low > high)
            return;
        const std::uint32_t others = faces & ~faceBits(from) & ~faceBits(to);
        const auto end = [&](std::int32_t k) {
            Amounts point = state;
            point[to] = k;
            point[from] = sum - k;
            const std::uint32_t under = Faces.withVessel(Faces.withVessel(others, from, point[from]), to, k);
            if (under != 0)
                settleBack(point, under);
        };
        end(low);
        if (high == low)
            return;
        if (others != 0 && high - low >= 2)
            along<to, from>(state, sum, low + 1, high - 1, others);
        end(high);
    }
}

void DistanceField::settleBack(Amounts point, std::uint32_t faces)
{
    const std::uint64_t cell = Faces.indexOn(faces, point);
    Settled.prefetch(cell);
    Pending[PendingCount++] = {point, cell, faces};
    if (PendingCount == Pending.size())
        settlePending();
}

void DistanceField::settlePending()
{
    for (std::size_t i = 0; i < PendingCount; ++i)
        if (settle(Pending[i].cell, Layer))
            Following.push(Pending[i].point, Pending[i].faces);
    PendingCount = 0;
}

// A line along the face of a vessel holds the other two vessels' amounts in one of
// four ways: one of them fixed while the other is filled or emptied, or their sum
// fixed by a pour between them. Each way takes a bit per value of what it fixes.
void DistanceField::layLines()
{
    const Amounts& capacities = Rule.capacities();
    std::uint64_t base = 0;
    for (std::size_t face = 0; face < LineBase.size(); ++face) {
        const std::size_t vessel = face / 2;
        const auto [first, second] = FaceIndex::othersOf(vessel);
        for (std::size_t kind = 0; kind < LineBase[face].size(); ++kind) {
            LineBase[face][kind] = base;
            if (kind == vessel)
                continue;
            const std::int64_t values =
                kind == PourLine ? std::int64_t{capacities[first]} + capacities[second] : capacities[3 - kind - vessel];
            base += static_cast<std::uint64_t>(values) + 1;
        }
    }
    ScannedLines.assign(base);
}

// The points of a line strictly between its ends, when it runs along the faces
// `others`: they are numbered on the first of them at even steps and need no
// lookup. The whole line is met again from its other end, by the opposite fill or
// empty or the pour back, when every point of it has its distance already: it is
// walked only the first time.
template <std::size_t moved, std::size_t other>
void DistanceField::along(Amounts point, std::int32_t sum, std::int32_t low, std::int32_t high, std::uint32_t others)
{
    if (low > high)
        return;
    const auto face = static_cast<std::size_t>(std::countr_zero(others));
    const std::size_t kind = other == NoOther ? moved : PourLine;
    const std::int32_t fixed = other == NoOther ? point[3 - moved - face / 2] : sum;
    if (!ScannedLines.mark(LineBase[face][kind] + static_cast<std::uint64_t>(fixed)))
        return;
    const auto place = [&](std::int32_t k) {
        point[moved] = k;
        if constexpr (other != NoOther)
            point[other] = sum - k;
    };
    place(low);
    std::uint64_t cell = Faces.indexOn(others, point);
    std::uint64_t step = Faces.stepOn(others, moved);
    if constexpr (other != NoOther)
        step -= Faces.stepOn(others, other);
    for (std::int32_t k = low; k <= high; ++k, cell += step)
        if (settle(cell, Layer)) {
            place(k);
            Following.push(point, others);
        }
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
        const std::uint64_t cell = Faces.indexOf(*after);
        if (isSettled(cell))
            best = std::min(best, Distance[cell] + 1);
    }
    return best;
}

void DistanceField::summarise()
{
    MaxDistance = 0;
    DeadEnds = false;
    if (TowardGoal && Reached.empty()) {
        // Every cell counts as reached, the one for the states inside the box too.
        MaxDistance = SettledMax;
        DeadEnds = SettledCount < cellCount();
        return;
    }
    Faces.forEachCell([&](std::uint64_t cell, std::uint64_t bit) {
        if (!Reached.empty() && !Reached.has(bit))
            return;
        if (TowardGoal ? !isSettled(cell) : Distance[cell] == Unknown)
            DeadEnds = DeadEnds || TowardGoal;
        else
            MaxDistance = std::max(MaxDistance, Distance[cell]);
    });
}

} // namespace litrion
