#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Solver.h"
#include "SolverReference.h"
#include "TwoVessel.h"

namespace litrion {
namespace {

constexpr std::int32_t Max = INT32_MAX;

// The two capacities placed in the vessels named, the third absent.
Amounts placed(std::int32_t first, std::int32_t second, int absent)
{
    Amounts capacities{0, 0, 0};
    const int x = absent == VesselA ? VesselB : VesselA;
    const int y = absent == VesselC ? VesselB : VesselC;
    capacities[static_cast<std::size_t>(x)] = first;
    capacities[static_cast<std::size_t>(y)] = second;
    return capacities;
}

// Every goal worth asking of a puzzle: each state of the box, and each amount up to
// one past the largest vessel in any vessel and in each present one.
std::vector<SolverGoal> everyGoal(const Amounts& capacities)
{
    std::vector<SolverGoal> goals;
    for (const Amounts& state : boxStates(capacities))
        goals.push_back(SolverGoal::exactState(state));
    const std::int32_t largest = std::max({capacities[0], capacities[1], capacities[2]});
    for (std::int32_t amount = 0; amount <= largest + 1; ++amount) {
        goals.push_back(SolverGoal::anyVessel(amount));
        for (int vessel = VesselA; vessel <= VesselC; ++vessel)
            if (capacities[static_cast<std::size_t>(vessel)] > 0)
                goals.push_back(SolverGoal::inVessel(vessel, amount));
    }
    return goals;
}

std::string describe(const Amounts& capacities, const Amounts& water, const SolverGoal& goal)
{
    return "capacities " + amountsText(capacities) + ", start " + amountsText(water) + ", goal kind "
        + std::to_string(goal.kind) + " amount " + std::to_string(goal.amount) + " state " + amountsText(goal.state);
}

// The fewest moves from the reference search, or nothing when no state it reaches meets the goal.
std::optional<int> referenceMoves(const std::map<Amounts, int>& reached, const SolverGoal& goal, const Amounts& capacities)
{
    std::optional<int> best;
    for (const auto& [water, distance] : reached)
        if (goal.isMetBy(water, capacities) && (!best || distance < *best))
            best = distance;
    return best;
}

// The streamed moves, pressed as the buttons would: every one accepted, as many as
// announced, the goal met at the end and not before.
void expectPathLeadsToGoal(const TBuckets& start, TwoVessel::Path path, const SolverGoal& goal, const std::string& what)
{
    TBuckets buckets = start;
    const std::uint64_t size = path.size();
    for (std::uint64_t made = 0; made < size; ++made) {
        ASSERT_FALSE(goal.isMetBy(waterOf(buckets), capacitiesOf(buckets))) << what << ": met after " << made;
        const Operation op = path.next();
        ASSERT_FALSE(isRefused(buckets, op)) << what << ": " << commandText(op);
        applyOperation(buckets, op);
        ASSERT_EQ(path.water(), waterOf(buckets)) << what;
    }
    EXPECT_EQ(path.left(), 0u);
    EXPECT_TRUE(goal.isMetBy(waterOf(buckets), capacitiesOf(buckets))) << what;
}

// ---------------------------------------------------------------------------
// Every start, every goal of small two-vessel puzzles against the plain search.

struct Pair {
    std::int32_t first;
    std::int32_t second;
};

class TwoVesselAgreesWithSearch : public ::testing::TestWithParam<int> {};

TEST_P(TwoVesselAgreesWithSearch, FewestMovesAndAShortestWayFromEveryStart)
{
    const int absent = GetParam();
    // Coprime, sharing a divisor, equal, and one of a single litre.
    const std::vector<Pair> pairs = {{1, 1}, {2, 1}, {1, 4}, {3, 5}, {5, 3}, {4, 6}, {6, 4}, {3, 3}, {7, 2},
        {2, 7}, {6, 9}, {8, 5}, {7, 4}, {10, 4}, {12, 8}};
    for (const Pair& pair : pairs) {
        const Amounts capacities = placed(pair.first, pair.second, absent);
        const std::optional<TwoVessel> two = TwoVessel::of(capacities);
        ASSERT_TRUE(two);
        for (const Amounts& water : boxStates(capacities)) {
            const TBuckets start = puzzle(capacities, water);
            const std::map<Amounts, int> reached = referenceDistances(start);
            for (const SolverGoal& goal : everyGoal(capacities)) {
                const std::string what = describe(capacities, water, goal);
                const std::optional<int> expected = referenceMoves(reached, goal, capacities);
                const std::optional<std::uint64_t> fewest = two->fewestMoves(water, goal);
                ASSERT_EQ(fewest.has_value(), expected.has_value()) << what;
                if (!expected)
                    continue;
                ASSERT_EQ(*fewest, static_cast<std::uint64_t>(*expected)) << what;
                std::optional<TwoVessel::Path> path = two->path(water, goal);
                ASSERT_TRUE(path) << what;
                expectPathLeadsToGoal(start, *path, goal, what);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AbsentVessel, TwoVesselAgreesWithSearch, ::testing::Values(VesselA, VesselB, VesselC),
    [](const ::testing::TestParamInfo<int>& info) { return "No" + vesselName(info.param); });

TEST(TwoVesselOf, TakesExactlyTwoPresentVessels)
{
    EXPECT_TRUE(TwoVessel::of({8, 5, 0}));
    EXPECT_TRUE(TwoVessel::of({0, 5, 3}));
    EXPECT_TRUE(TwoVessel::of({8, 0, 3}));
    EXPECT_FALSE(TwoVessel::of({8, 5, 3}));
    EXPECT_FALSE(TwoVessel::of({8, 0, 0}));
    EXPECT_FALSE(TwoVessel::of({0, 0, 0}));
    EXPECT_FALSE(TwoVessel::of({8, 5, -3}));
}

// ---------------------------------------------------------------------------
// OEIS A180227, A180228 and A180229: the fewest steps to get exactly 1, 2 and 3
// litres in jug A (capacity A, the larger) from two empty jugs of A and B litres,
// filling, emptying and pouring; -1 when it cannot be done. Rows A = 1..10 of the
// published triangles, B = 1..A.

struct OeisTable {
    const char* name;
    std::int32_t litres;
    std::vector<std::vector<int>> rows;
};

const std::vector<OeisTable> OeisTables = {
    {"A180227", 1,
        {{1}, {2, -1}, {2, 2, -1}, {2, -1, 2, -1}, {2, 4, 6, 2, -1}, {2, -1, -1, -1, 2, -1}, {2, 6, 4, 6, 10, 2, -1},
            {2, -1, 8, -1, 8, -1, 2, -1}, {2, 8, -1, 4, 6, -1, 14, 2, -1}, {2, -1, 6, -1, -1, -1, 10, -1, 2, -1}}},
    {"A180228", 2,
        {{-1}, {1, 1}, {2, 2, -1}, {4, 2, 6, -1}, {4, 2, 2, 6, -1}, {4, 2, -1, 2, 6, -1}, {4, 2, 8, 8, 2, 6, -1},
            {4, 2, 4, -1, 6, 2, 6, -1}, {4, 2, -1, 10, 12, -1, 2, 6, -1}, {4, 2, 10, 4, -1, 6, 12, 2, 6, -1}}},
    {"A180229", 3,
        {{-1}, {-1, -1}, {1, 1, 1}, {2, -1, 2, -1}, {4, 2, 2, 6, -1}, {6, -1, 2, -1, 10, -1}, {6, 4, 2, 2, 6, 10, -1},
            {6, -1, 2, -1, 2, -1, 10, -1}, {6, 6, 2, 8, 8, 2, 10, 10, -1}, {6, -1, 2, -1, -1, -1, 2, -1, 10, -1}}},
};

class PublishedJugTables : public ::testing::TestWithParam<int> {};

TEST_P(PublishedJugTables, SolverGivesEveryEntry)
{
    const int absent = GetParam();
    for (const OeisTable& table : OeisTables) {
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            for (std::size_t column = 0; column < table.rows[row].size(); ++column) {
                const auto jugA = static_cast<std::int32_t>(row + 1);
                const auto jugB = static_cast<std::int32_t>(column + 1);
                const Amounts capacities = placed(jugA, jugB, absent);
                const int vesselOfA = absent == VesselA ? VesselB : VesselA;
                const SolveResult result =
                    Solver().solve(puzzle(capacities, {0, 0, 0}), SolverGoal::inVessel(vesselOfA, table.litres));
                const int got = result.solved() ? static_cast<int>(result.moves()) : -1;
                EXPECT_EQ(got, table.rows[row][column]) << table.name << " T(" << jugA << ", " << jugB << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AbsentVessel, PublishedJugTables, ::testing::Values(VesselA, VesselB, VesselC),
    [](const ::testing::TestParamInfo<int>& info) { return "No" + vesselName(info.param); });

// ---------------------------------------------------------------------------
// Capacities up to 2^31 - 1: no overflow, and the answers of small puzzles of the
// same shape. Near an end of the cycle the way does not depend on how long the
// cycle is, so 41-40 gives the fewest moves of (2^31 - 1)-(2^31 - 2).

TEST(TwoVesselHuge, SmallAmountsTakeAsManyMovesAsInASmallPuzzleOfTheSameShape)
{
    const std::optional<TwoVessel> huge = TwoVessel::of({Max, Max - 1, 0});
    const std::optional<TwoVessel> small = TwoVessel::of({41, 40, 0});
    ASSERT_TRUE(huge && small);
    for (std::int32_t amount = 1; amount <= 6; ++amount) {
        EXPECT_EQ(huge->fewestMoves({0, 0, 0}, SolverGoal::anyVessel(amount)),
            small->fewestMoves({0, 0, 0}, SolverGoal::anyVessel(amount)))
            << amount;
        EXPECT_EQ(huge->fewestMoves({0, 0, 0}, SolverGoal::anyVessel(Max - 1 - amount)),
            small->fewestMoves({0, 0, 0}, SolverGoal::anyVessel(40 - amount)))
            << amount;
    }
}

// Each move of the way leaves one move fewer to go: the next move of a shortest
// solution, asked again and again, from states whose cycle is billions of moves long.
TEST(TwoVesselHuge, EveryMoveOfTheWayBringsTheGoalOneMoveCloser)
{
    struct Case {
        const char* name;
        Amounts capacities;
        Amounts water;
        SolverGoal goal;
    };
    const Case cases[] = {{"half of the larger", {Max, Max - 1, 0}, {0, 0, 0}, SolverGoal::anyVessel(Max / 2)},
        {"far state from inside", {0, Max, 1'234'567'891}, {0, 1'000'000'000, 17},
            SolverGoal::exactState({0, 987'654'321, 1'234'567'891})},
        {"both nearly full", {Max, 0, Max - 2}, {Max - 1, 0, 0}, SolverGoal::inVessel(VesselC, Max / 3)},
        {"ten million litres", {10'000'019, 9'999'991, 0}, {0, 0, 0}, SolverGoal::anyVessel(4'999'999)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TwoVessel> two = TwoVessel::of(c.capacities);
        ASSERT_TRUE(two);
        std::optional<TwoVessel::Path> path = two->path(c.water, c.goal);
        ASSERT_TRUE(path);
        ASSERT_GT(path->size(), 2000u);
        TBuckets buckets = puzzle(c.capacities, c.water);
        for (int step = 0; step < 2000; ++step) {
            const Operation op = path->next();
            ASSERT_FALSE(isRefused(buckets, op));
            applyOperation(buckets, op);
            ASSERT_EQ(two->fewestMoves(waterOf(buckets), c.goal), path->left()) << "after move " << step + 1;
        }
    }
}

TEST(TwoVesselHuge, EqualMaximalVesselsAndAOneLitreVessel)
{
    // a = b: the cycle has two places; a and 1: it has 2^31 of them.
    const std::optional<TwoVessel> equal = TwoVessel::of({Max, Max, 0});
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->fewestMoves({0, 0, 0}, SolverGoal::exactState({Max, Max, 0})), 2u);
    EXPECT_EQ(equal->fewestMoves({0, 0, 0}, SolverGoal::anyVessel(1)), std::nullopt);
    const std::optional<TwoVessel> unit = TwoVessel::of({Max, 1, 0});
    ASSERT_TRUE(unit);
    // Fill A and pour a litre off into B; then empty B and pour again, twice.
    EXPECT_EQ(unit->fewestMoves({0, 0, 0}, SolverGoal::inVessel(VesselA, Max - 3)), 6u);
    // From both full B is emptied first instead: three times.
    EXPECT_EQ(unit->fewestMoves({Max, 1, 0}, SolverGoal::inVessel(VesselA, Max - 3)), 6u);
    // Fill B and pour it into A.
    EXPECT_EQ(unit->fewestMoves({0, 0, 0}, SolverGoal::inVessel(VesselA, 1)), 2u);
}

// ---------------------------------------------------------------------------
// The solver hands two-vessel solutions out move by move and holds only as many as asked.

TEST(TwoVesselSolver, HoldsTheFirstMovesAndCountsTheRest)
{
    const TBuckets start = puzzle({101, 100, 0}, {0, 0, 0});
    const SolverGoal goal = SolverGoal::anyVessel(50);
    const SolveResult whole = Solver().solve(start, goal);
    ASSERT_TRUE(whole.solved());
    EXPECT_EQ(whole.beyond, 0u);
    EXPECT_TRUE(goal.isMetBy(replay(start, whole.ops), capacitiesOf(start)));

    SolverOptions few;
    few.heldMoves = 5;
    const SolveResult held = Solver(few).solve(start, goal);
    ASSERT_TRUE(held.solved());
    EXPECT_EQ(held.moves(), whole.moves());
    EXPECT_EQ(held.ops, std::vector<Operation>(whole.ops.begin(), whole.ops.begin() + 5));

    SolutionStream stream = Solver().stream(start, goal);
    ASSERT_TRUE(stream.solved());
    EXPECT_EQ(stream.size(), whole.moves());
    std::vector<Operation> streamed;
    while (stream.left() > 0)
        streamed.push_back(stream.next());
    EXPECT_EQ(streamed, whole.ops);
}

TEST(TwoVesselSolver, AnswersWhereASearchWouldBeTooLarge)
{
    const TBuckets start = puzzle({33'000'000, 32'999'999, 0}, {0, 0, 0});
    SolverOptions few;
    few.heldMoves = 16;
    const SolveResult result = Solver(few).solve(start, SolverGoal::anyVessel(16'500'000));
    ASSERT_TRUE(result.solved()) << result.failure->message;
    EXPECT_EQ(result.ops.size(), 16u);
    EXPECT_GT(result.moves(), 16'000'000u);
    EXPECT_EQ(Solver::statesAtMost(start), 1u);

    const SolveResult unreachable = Solver().solve(puzzle({3, 6, 0}, {1, 0, 0}), SolverGoal::exactState({2, 0, 0}));
    ASSERT_TRUE(unreachable.failure);
    EXPECT_EQ(unreachable.failure->reason, SolverReason::NotReachable);
}

TEST(SolveResultCount, SaturatesAtTheLargestInt)
{
    SolveResult result;
    result.ops = {Operation::FillA};
    result.beyond = std::uint64_t{1} << 33;
    EXPECT_EQ(result.moves(), (std::uint64_t{1} << 33) + 1);
    EXPECT_EQ(result.movesSaturated(), INT_MAX);
}

} // namespace
} // namespace litrion
