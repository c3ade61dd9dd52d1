/*
 * Holds the solver's entry points. answerWithoutSearch() settles a start and goal by checks and
 * cheap cases, and Solver::stream() picks a search for everything else. stream() divides
 * capacities, water and goal by their common unit. It then sends goals under move rules to
 * RuledSearch, boxes over the cell limit to SparseSearch, and the rest to FaceSearch. explore()
 * runs FaceSearch with no goal to gather figures. Each failure carries a SolverReason and a
 * message for the user, and SolveResult and SolutionStream hand over moves in batches of bounded
 * size.
 */
#include "Solver.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "FaceIndex.h"
#include "FaceSearch.h"
#include "MoveRule.h"
#include "RuledSearch.h"
#include "SparseSearch.h"

namespace litrion {

namespace {

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

SolverFailure failure(SolverReason reason, std::string message)
{
    return {reason, std::move(message)};
}

} // namespace

SolverFailure notReachable()
{
    return failure(SolverReason::NotReachable, "Из этого начального состояния цель не достичь никакими ходами");
}

std::optional<SolverFailure> startProblem(const Amounts& capacities, const Amounts& water)
{
    // All capacities are checked before any water, so a negative capacity is reported ahead of any
    // amount that lies outside it.
    for (int i = 0; i < 3; ++i) {
        if (capacities[i] < 0)
            return failure(SolverReason::NegativeCapacity,
                "У сосуда " + vesselName(i) + " вместимость меньше нуля (" + number(capacities[i])
                    + "): такую задачу не решить");
    }
    for (int i = 0; i < 3; ++i) {
        // This also refuses water in a vessel of capacity 0, so an absent vessel must be empty.
        if (water[i] < 0 || water[i] > capacities[i])
            return failure(SolverReason::StartOutOfRange,
                "В сосуде " + vesselName(i) + " сейчас " + number(water[i]) + ", а должно быть от 0 до "
                    + number(capacities[i]));
    }
    return std::nullopt;
}

namespace {

std::optional<SolverFailure> negativeAmount(std::int32_t amount)
{
    if (amount >= 0)
        return std::nullopt;
    return failure(SolverReason::BadGoal, "Меньше 0 л воды не бывает, а задано " + number(amount) + " л");
}

std::optional<SolverFailure> checkGoal(const Amounts& capacities, const SolverGoal& goal)
{
    switch (goal.kind) {
    case SolverGoal::AnyVessel:
        // Only a capacity above zero counts as a vessel here.
        if (std::none_of(capacities.begin(), capacities.end(), [](std::int32_t c) { return c > 0; }))
            return failure(SolverReason::BadGoal, "В задаче нет ни одного сосуда");
        return negativeAmount(goal.amount);
    case SolverGoal::Vessel:
        // goal.vessel is used below to index the capacities, so this range check has to come
        // first.
        if (goal.vessel < VesselA || goal.vessel > VesselC)
            return failure(SolverReason::BadGoal, "Такого сосуда нет");
        if (capacities[goal.vessel] <= 0)
            return failure(SolverReason::BadGoal, "Сосуда " + vesselName(goal.vessel) + " в этой задаче нет");
        return negativeAmount(goal.amount);
    case SolverGoal::State:
        // Here a State goal is checked only for negative amounts; amounts above a capacity are
        // left to aboveCapacity().
        for (std::int32_t amount : goal.state)
            if (auto bad = negativeAmount(amount))
                return bad;
        return std::nullopt;
    case SolverGoal::Split:
        if (std::count_if(capacities.begin(), capacities.end(), [](std::int32_t c) { return c > 0; }) < 2)
            return failure(SolverReason::BadGoal, "Чтобы разделить воду поровну, нужны хотя бы два сосуда");
        return negativeAmount(goal.amount);
    }
    // This line is reached only for a kind value outside the four cases of the switch.
    return failure(SolverReason::BadGoal, "Непонятная цель");
}

std::optional<Operation> oneMoveSolution(const Amounts& capacities, const Amounts& water, const SolverGoal& goal)
{
    const MoveRule rule(capacities);
    // The first allowed move, in moves() order, whose next state meets the goal is returned.
    for (const MoveRule::Move& move : rule.moves())
        if (goal.rules.allows(move.op) && goal.isMetBy(*rule.next(water, move.op), capacities))
            return move.op;
    return std::nullopt;
}

std::optional<SolverFailure> vesselOverflow(const Amounts& capacities, int vessel, std::int32_t amount)
{
    // An amount equal to the capacity fits, as a full vessel.
    if (amount <= capacities[vessel])
        return std::nullopt;
    return failure(SolverReason::AboveCapacity,
        "В сосуд " + vesselName(vessel) + " помещается только " + number(capacities[vessel]) + " л, а нужно "
            + number(amount) + " л");
}

std::optional<SolverFailure> aboveCapacity(const Amounts& capacities, const SolverGoal& goal)
{
    switch (goal.kind) {
    case SolverGoal::AnyVessel: {
        // An amount equal to the largest capacity is still allowed.
        const std::int32_t largest = *std::max_element(capacities.begin(), capacities.end());
        if (goal.amount <= largest)
            return std::nullopt;
        return failure(SolverReason::AboveCapacity,
            "Столько воды (" + number(goal.amount) + " л) не поместится ни в один сосуд: самый большой вмещает "
                + number(largest) + " л");
    }
    case SolverGoal::Vessel:
        return vesselOverflow(capacities, goal.vessel, goal.amount);
    case SolverGoal::State:
        for (int i = 0; i < 3; ++i)
            if (auto overflow = vesselOverflow(capacities, i, goal.state[i]))
                return overflow;
        return std::nullopt;
    case SolverGoal::Split: {
        // A split needs two vessels that each hold the amount, so the bound is the second largest
        // capacity. For example, capacities 3, 5, 8 allow a split of up to 5 each.
        Amounts sorted = capacities;
        std::sort(sorted.begin(), sorted.end());
        if (goal.amount <= sorted[1])
            return std::nullopt;
        return failure(SolverReason::AboveCapacity,
            "По " + number(goal.amount) + " л в двух сосудах не поместится: второй по величине сосуд вмещает "
                + number(sorted[1]) + " л");
    }
    }
    return std::nullopt;
}

std::int32_t gcdOf(const Amounts& values, std::int32_t start)
{
    // Seeding with 0 gives the gcd of the values themselves, since gcd(0, x) is x; values that are
    // all zero give 0.
    return std::accumulate(values.begin(), values.end(), start,
        [](std::int32_t a, std::int32_t b) { return std::gcd(a, b); });
}

std::optional<SolverFailure> notMultiple(const Amounts& capacities, const Amounts& water, std::int32_t amount)
{
    // Example: capacities 4, 6, 0 with water 2, 0, 0 give unit 2, and an amount of 3 fails because
    // 3 % 2 is 1.
    const std::int32_t unit = commonUnit(capacities, water);
    if (amount % unit == 0)
        return std::nullopt;
    // The message names the start water only when the water lowered the unit below the capacities'
    // own gcd. For example, capacities 4, 8, 0 with water 2 give unit 2 against 4. The max with 1
    // matches commonUnit for capacities that are all zero.
    const bool startCounts = unit != std::max(gcdOf(capacities, 0), 1);
    return failure(SolverReason::NotGcdMultiple,
        number(amount) + " л не отмерить: "
            + (startCounts ? "вместимости сосудов и вода в них в начале делятся на " : "вместимости всех сосудов делятся на ")
            + number(unit) + ", значит, и вода в каждом сосуде всегда делится на " + number(unit) + " — а "
            + number(amount) + " не кратно " + number(unit));
}

std::optional<SolverFailure> indivisible(const Amounts& capacities, const Amounts& water, const SolverGoal& goal)
{
    // Every other goal kind has a single amount; a State goal has three, and each is checked.
    if (goal.kind != SolverGoal::State)
        return notMultiple(capacities, water, goal.amount);
    for (std::int32_t amount : goal.state)
        if (auto bad = notMultiple(capacities, water, amount))
            return bad;
    return std::nullopt;
}

// Every move leaves a vessel it touches empty or full, so a goal state off the
// faces of the box is never reached again once the start is left.
std::optional<SolverFailure> insideBox(const Amounts& capacities, const SolverGoal& goal)
{
    // This runs after the check for a start that already meets the goal, so a goal equal to a
    // start inside the box is still answered with no moves.
    if (goal.kind != SolverGoal::State || FaceIndex(capacities).isOnFace(goal.state))
        return std::nullopt;
    return notReachable();
}

std::optional<SolverFailure> impossibility(const Amounts& capacities, const Amounts& water, const SolverGoal& goal)
{
    // The first failing check is reported, in this order: capacity, then divisibility, then the
    // faces of the box.
    if (auto found = aboveCapacity(capacities, goal))
        return found;
    if (auto found = indivisible(capacities, water, goal))
        return found;
    return insideBox(capacities, goal);
}

SolverFailure cancelled()
{
    return failure(SolverReason::Cancelled, "Поиск прерван");
}

// A goal under rules that take moves away (see RuledSearch).
SolutionStream solveByRules(const Amounts& capacities, const Amounts& water, const SolverGoal& goal,
    const SolverOptions& options)
{
    // Capacities, water and goal arrive already divided by the unit, as stream() passes them.
    RuledSearch search(capacities, water, goal.rules);
    // The sparse memory limit also serves as the budget for this search.
    const std::uint64_t budget = options.maxSparseBytes;
    switch (search.run(&goal, budget, options.cancel)) {
    case RuledSearch::Outcome::Done:
        break;
    case RuledSearch::Outcome::Cancelled:
        return SolutionStream(cancelled());
    case RuledSearch::Outcome::TooLarge:
        return SolutionStream(failure(SolverReason::TooLarge,
            "Сосуды слишком велики: память для перебора (" + number(static_cast<std::int64_t>(budget >> 20))
                + " МБ) исчерпана, а все состояния так и не перебраны"));
    }
    // The start always has an entry as state 0, so in effect only NoWay lands here.
    if (search.distance(water) >= RuledSearch::NoWay)
        return SolutionStream(notReachable());
    return SolutionStream(search.pathFrom(water));
}

} // namespace

int SolveResult::movesSaturated() const
{
    // A length above INT_MAX is clamped to INT_MAX, since a stream may count far more moves than
    // an int holds.
    return static_cast<int>(std::min<std::uint64_t>(moves(), INT_MAX));
}

SolveResult SolveResult::of(SolutionStream way, std::uint64_t heldMoves)
{
    // A failure passes through with no moves.
    if (!way.solved())
        return {{}, way.failure()};
    SolveResult result;
    // At most heldMoves moves become ops, and beyond records how many are left in the stream.
    result.ops = way.take(heldMoves);
    result.beyond = way.left();
    return result;
}

std::vector<Operation> SolutionStream::take(std::uint64_t most)
{
    // When Worked is false, nothing has been read and the held list fits within `most`, the vector
    // is handed over by exchange instead of being copied move by move.
    if (!Worked && Read == 0 && HeldSize <= most) {
        Read = HeldSize;
        return std::exchange(Held, {});
    }
    std::vector<Operation> ops;
    // Otherwise moves are drawn one at a time through next(), with room reserved for the smaller
    // of what is left and `most`.
    ops.reserve(static_cast<std::size_t>(std::min(left(), most)));
    while (ops.size() < most && left() > 0)
        ops.push_back(next());
    return ops;
}

std::int32_t commonUnit(const Amounts& capacities, const Amounts& water)
{
    // The water's gcd is seeded with the capacities' gcd. For example, capacities 4, 6, 8 with no
    // water give 2. The max with 1 gives an all-zero puzzle unit 1, so dividing by it is defined.
    return std::max(gcdOf(water, gcdOf(capacities, 0)), 1);
}

Solver::Solver(SolverOptions options)
    : Options(options)
{
}

std::optional<SolverFailure> Solver::checkSize(const Amounts& capacities) const
{
    // The tighter of the two bounds applies. searchNear() sets maxCells to 0 so that this test
    // sends its puzzles to the sparse search.
    const std::uint64_t limit = std::min(Options.maxCells, FaceIndex::MaxSearchCells);
    if (FaceIndex::cellCount(capacities) <= limit)
        return std::nullopt;
    return failure(SolverReason::TooLarge,
        "Сосуды слишком велики для полного перебора: понадобилось бы больше " + number(static_cast<std::int64_t>(limit))
            + " ячеек памяти");
}

std::uint64_t Solver::statesAtMost(const TBuckets& start)
{
    Amounts capacities = capacitiesOf(start);
    // A two-vessel puzzle is answered by arithmetic in answerWithoutSearch(), so it counts as a
    // single state.
    if (TwoVessel::of(capacities))
        return 1;
    // Negative capacities are raised to 0 so that cellCount sees a valid box; the start has not
    // been checked here.
    for (std::int32_t& capacity : capacities)
        capacity = std::max(capacity, 0);
    // The start may lie inside the box, off every face.
    return FaceIndex::cellCount(scaledDown(capacities, commonUnit(capacities, waterOf(start)))) + 1;
}

std::optional<SolutionStream> answerWithoutSearch(const TBuckets& start, const SolverGoal& goal)
{
    const Amounts capacities = capacitiesOf(start);
    const Amounts water = waterOf(start);
    if (auto bad = startProblem(capacities, water))
        return SolutionStream(*bad);
    if (auto bad = checkGoal(capacities, goal))
        return SolutionStream(*bad);
    // Checks run from the cheapest onward: bad input, a goal already met, a goal one move away,
    // then proofs of impossibility.
    if (goal.isMetBy(water, capacities))
        return SolutionStream(std::vector<Operation>{});
    if (auto op = oneMoveSolution(capacities, water, goal))
        return SolutionStream(std::vector<Operation>{*op});
    if (auto impossible = impossibility(capacities, water, goal))
        return SolutionStream(*impossible);
    // Goals under move rules get nothing more here, not even two-vessel arithmetic; stream() sends
    // them to RuledSearch.
    if (goal.needsPlainSearch())
        return std::nullopt;
    // Two vessels' arithmetic knows amounts in one vessel and exact states, not a split.
    if (const std::optional<TwoVessel> two = TwoVessel::of(capacities); two && goal.kind != SolverGoal::Split) {
        if (std::optional<TwoVessel::Path> path = two->path(water, goal))
            return SolutionStream(std::move(*path));
        // When the arithmetic finds no path, that is taken as proof that the goal is out of reach.
        return SolutionStream(notReachable());
    }
    // nullopt means a real search is needed.
    return std::nullopt;
}

SolutionStream Solver::stream(const TBuckets& start, const SolverGoal& goal) const
{
    if (std::optional<SolutionStream> settled = answerWithoutSearch(start, goal))
        return *std::move(settled);
    const Amounts capacities = capacitiesOf(start);
    const Amounts water = waterOf(start);
    const std::int32_t unit = commonUnit(capacities, water);
    const Amounts units = scaledDown(capacities, unit);
    // The goal can be divided exactly, because impossibility() has already refused any goal amount
    // that is not a multiple of the unit.
    const SolverGoal scaledGoal = goal.scaledDown(unit);
    if (goal.needsPlainSearch())
        return solveByRules(units, scaledDown(water, unit), scaledGoal, Options);
    // The failure from checkSize is not reported; it only switches to the sparse search, which
    // keeps just the states it meets.
    if (checkSize(units))
        return solveSparsely(units, scaledDown(water, unit), scaledGoal);
    FaceSearch search(units, scaledDown(water, unit));
    switch (search.run(&scaledGoal, Options.cancel, Options.progress)) {
    case FaceSearch::Outcome::Found:
        return SolutionStream(search.pathToGoal());
    case FaceSearch::Outcome::Cancelled:
        return SolutionStream(cancelled());
    case FaceSearch::Outcome::Exhausted:
        // Exhausted means the dense search saw every reachable state without meeting the goal.
        break;
    }
    return SolutionStream(notReachable());
}

SolveResult Solver::solve(const TBuckets& start, const SolverGoal& goal) const
{
    // heldMoves caps how many moves the result carries; beyond counts the rest.
    return SolveResult::of(stream(start, goal), Options.heldMoves);
}

SolutionStream Solver::solveSparsely(const Amounts& capacities, const Amounts& water, const SolverGoal& goal) const
{
    SparseSearch search(capacities, water, Options.maxSparseBytes);
    switch (search.run(goal, Options.cancel, Options.progress)) {
    case SparseSearch::Outcome::Found:
        return SolutionStream(search.pathToGoal());
    case SparseSearch::Outcome::Cancelled:
        return SolutionStream(cancelled());
    case SparseSearch::Outcome::OutOfMemory:
        // The message reports how many states were visited before memory ran out.
        return SolutionStream(failure(SolverReason::TooLarge,
            "Сосуды слишком велики: память для перебора (" + number(static_cast<std::int64_t>(Options.maxSparseBytes >> 20))
                + " МБ) исчерпана, а цель так и не встретилась; просмотрено состояний: "
                + number(static_cast<std::int64_t>(search.visitedCount()))));
    case SparseSearch::Outcome::Exhausted:
        break;
    }
    return SolutionStream(notReachable());
}

std::optional<SolutionStream> searchNear(const TBuckets& start, const SolverGoal& goal, std::uint64_t budgetBytes,
    const std::atomic<bool>* cancel)
{
    SolverOptions options;
    options.maxCells = 0;  // every puzzle with a vessel is searched sparsely
    options.maxSparseBytes = budgetBytes;
    options.cancel = cancel;
    SolutionStream way = Solver(options).stream(start, goal);
    // Only running out of memory or being cancelled means no answer yet. A proven failure such as
    // NotReachable is a real answer and is returned.
    if (!way.solved() && (way.failure()->reason == SolverReason::TooLarge || way.failure()->reason == SolverReason::Cancelled))
        return std::nullopt;
    return way;
}

ExploreResult Solver::explore(const TBuckets& start) const
{
    const Amounts capacities = capacitiesOf(start);
    const Amounts water = waterOf(start);
    // explore() checks only the start, without a goal, and has no sparse fallback: a box over the
    // size limit is refused.
    if (auto bad = startProblem(capacities, water))
        return {{}, bad};
    const std::int32_t unit = commonUnit(capacities, water);
    const Amounts units = scaledDown(capacities, unit);
    if (auto bad = checkSize(units))
        return {{}, bad};
    FaceSearch search(units, scaledDown(water, unit));
    // A null goal makes FaceSearch visit every reachable state without keeping links.
    if (search.run(nullptr, Options.cancel, Options.progress) == FaceSearch::Outcome::Cancelled)
        return {{}, cancelled()};
    // This reports the states reached, the deepest level and the peak memory of the search's own
    // arrays.
    return {{search.visitedCount(), search.maxDepth(), search.bytesUsed()}, std::nullopt};
}

} // namespace litrion
