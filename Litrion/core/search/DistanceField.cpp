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

// Toward a goal a distance is read only once its cell is settled, so the numbers
// start out unwritten: the system backs a page of them only when the search first
// writes there, and a goal near the pupil costs the pages near the goal alone.
void DistanceField::allocateDistances()
{
    Distance.reset(new std::uint32_t[cellCount()]);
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
    if (!Reached.empty() && (Reached[cell / 64] >> (cell % 64) & 1) == 0)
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
    std::vector<std::uint64_t> reached = std::move(Reached);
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
    allocateDistances();
    ReachableCount = Faces.size() + (Faces.isOnFace(Start) ? 0 : 1);
    Settled.assign(cellCount() / 64 + 1, 0);
    Remaining.clear();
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
        allocateDistances();
        std::fill_n(Distance.get(), cellCount(), Unknown);
        search.recordDepths(Distance.get());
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
    std::vector<Amounts>& next = Following;
    next.clear();
    ++Layer;
    for (const Amounts& state : Remaining) {
        if ((Expanded++ & CancelPollMask) == 0) {
            if (isCancelled(cancel))
                return false;
            if (progress != nullptr)
                progress->store(Expanded, std::memory_order_relaxed);
        }
        for (const MoveRule::Move& move : Rule.moves()) {
            const std::optional<Line> line = lineBefore(state, move);
            if (line)
                forEachCellOn(*line, [&](std::uint64_t cell, std::int32_t k) {
                    if (settle(cell, Layer))
                        next.push_back(line->at(k));
                });
        }
    }
    Remaining.swap(next);
    if (Remaining.empty())
        finishTowardGoal();
    return true;
}

void DistanceField::finishTowardGoal()
{
    Remaining = {};
    Following = {};
    if (!Faces.isOnFace(Start))
        if (const std::uint32_t distance = startTowardGoal(Goal); distance != Unknown)
            settle(Faces.size(), distance);
    summarise();
}

bool DistanceField::settle(std::uint64_t cell, std::uint32_t distance)
{
    std::uint64_t& word = Settled[cell / 64];
    const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    Distance[cell] = distance;
    return true;
}

// Every goal state on a face, face by face: the three amounts of a face state are
// its fixed side and any amounts of the other two vessels. A state meets the goal
// only where some vessel holds the goal's amount, so a face is searched along those
// lines alone, or whole when its own side is that amount; a goal state is seeded alone.
void DistanceField::seedGoal(const SolverGoal& goal, std::vector<Amounts>& frontier)
{
    const Amounts& capacities = Rule.capacities();
    const auto seed = [&](const Amounts& state) {
        if (goal.isMetBy(state, capacities) && settle(Faces.indexOf(state), 0))
            frontier.push_back(state);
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
        const std::size_t first = fixed == 0 ? 1 : 0;
        const std::size_t second = fixed == 2 ? 1 : 2;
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

// The states from which `move` leads to `state` lie on one line: the vessel filled
// or emptied takes any other amount, or the two vessels of a pour share what they
// hold now in any other way that the pour would end in `state`.
std::optional<DistanceField::Line> DistanceField::lineBefore(const Amounts& state, const MoveRule::Move& move) const
{
    const Amounts& capacities = Rule.capacities();
    const bool fill = move.source == Tap;
    const bool empty = move.target == Drain;
    const std::size_t moved = fill || !empty ? move.target : move.source;
    Line line{state, moved, fill || empty ? Line::NoOther : std::size_t{move.source}, 0, 0, -1, 0};
    if (fill) {
        if (state[moved] == capacities[moved])
            line.high = capacities[moved] - 1;
    } else if (empty) {
        if (state[moved] == 0) {
            line.low = 1;
            line.high = capacities[moved];
        }
    } else {
        const std::size_t from = move.source;
        if (state[from] == 0) {
            line.sum = state[moved];  // all of the source went into the target
            line.high = line.sum - 1;
        } else if (state[moved] == capacities[moved]) {
            line.sum = state[from] + capacities[moved];  // the target was filled up
            line.high = capacities[moved] - 1;
        }
        line.low = std::max(0, line.sum - capacities[from]);
    }
    if (line.low > line.high)
        return std::nullopt;
    line.faces = Faces.facesUnder(state) & ~faceBits(moved);
    if (line.other != Line::NoOther)
        line.faces &= ~faceBits(line.other);
    return line;
}

// The cells of the line's points that lie on a face. When the line runs along a
// face, so do all its inner points, numbered on that one face: their cells are
// evenly spaced and need no lookup. Otherwise its inner points are inside the box
// and never reached.
template <typename Visit>
void DistanceField::forEachCellOn(const Line& line, Visit&& visit) const
{
    const auto end = [&](std::int32_t k) {
        const Amounts point = line.at(k);
        const std::uint32_t faces = Faces.facesUnder(point);
        if (faces != 0)
            visit(Faces.indexOn(faces, point), k);
    };
    end(line.low);
    if (line.high == line.low)
        return;
    if (line.faces != 0 && line.high - line.low >= 2) {
        const std::uint64_t first = Faces.indexOn(line.faces, line.at(line.low + 1));
        const std::uint64_t step = Faces.indexOn(line.faces, line.at(line.low + 2)) - first;
        std::uint64_t cell = first;
        for (std::int32_t k = line.low + 1; k < line.high; ++k, cell += step)
            visit(cell, k);
    }
    end(line.high);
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
    for (std::uint64_t cell = 0; cell < cellCount(); ++cell) {
        if (!Reached.empty() && (Reached[cell / 64] >> (cell % 64) & 1) == 0)
            continue;
        if (TowardGoal ? !isSettled(cell) : Distance[cell] == Unknown)
            DeadEnds = DeadEnds || TowardGoal;
        else
            MaxDistance = std::max(MaxDistance, Distance[cell]);
    }
}

} // namespace litrion
