/*
 * Tests the solver and its parts against the buttons' own rules, isRefused and applyOperation, and
 * against the plain searches of SolverReference.h. MoveRule is checked on every operation from
 * sampled states, and FaceIndex is checked to number the surface states densely and to place each
 * in its own bit. Solver results are checked for move counts, reached states, depth, failure
 * reasons, memory and cell limits, the sparse search and cancellation. Random puzzles then require
 * the solver, and a FaceSearch that rebuilds its path from logged halves, to return exactly the
 * path the plain search finds first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DistanceField.h"
#include "FaceIndex.h"
#include "FaceSearch.h"
#include "MoveRule.h"
#include "Solver.h"
#include "SolverReference.h"

namespace litrion {
namespace {

// The largest int32, so capacities at or near it test the arithmetic at the top of the range.
constexpr std::int32_t Max = INT32_MAX;

// Turns a missing failure into nullopt, so EXPECT_EQ can compare an optional reason and a success
// never equals any reason.
std::optional<SolverReason> reasonOf(const std::optional<SolverFailure>& failure)
{
    return failure ? std::optional(failure->reason) : std::nullopt;
}

// ---------------------------------------------------------------------------
// The fast move rule against isRefused/applyOperation.

std::vector<Amounts> statesToCompare(const Amounts& capacities)
{
    // Product of (capacity + 1) with each factor clamped at 5000, so the product stays within
    // 5000^3 and cannot overflow int64. For {8, 5, 3} it is 9*6*4 = 216, so every box state is
    // compared; for {Max, 1, 0} it is 5000*2*1 = 10000, so states are sampled.
    std::int64_t volume = 1;
    for (std::int32_t capacity : capacities)
        volume *= std::min<std::int64_t>(capacity + std::int64_t{1}, 5000);
    if (volume <= 5000)
        return boxStates(capacities);
    // A fixed seed makes the sampled states the same on every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    std::vector<Amounts> states;
    for (int n = 0; n < 2000; ++n) {
        Amounts water{};
        for (int i = 0; i < 3; ++i) {
            // Rims matter most: a quarter each at empty and full, the rest anywhere.
            const std::uint32_t pick = random() % 4;
            // The range is inclusive, so a vessel of capacity 0 can only draw 0.
            std::uniform_int_distribution<std::int32_t> any(0, capacities[i]);
            water[i] = pick == 0 ? 0 : pick == 1 ? capacities[i] : any(random);
        }
        states.push_back(water);
    }
    return states;
}

class MoveRuleTest : public ::testing::TestWithParam<Amounts> {};

TEST_P(MoveRuleTest, AgreesWithTheButtonsOnEveryOperation)
{
    const Amounts capacities = GetParam();
    const MoveRule rule(capacities);
    // For each state and each operation the rule must refuse exactly where the buttons refuse, and
    // otherwise land on the same amounts. ASSERT stops at the first disagreement, which keeps the
    // sampled runs from flooding the output.
    for (const Amounts& water : statesToCompare(capacities)) {
        const TBuckets buckets = puzzle(capacities, water);
        for (Operation op : AllOperations) {
            const std::optional<Amounts> next = rule.next(water, op);
            ASSERT_EQ(next.has_value(), !isRefused(buckets, op)) << commandText(op);
            if (!next)
                continue;
            TBuckets expected = buckets;
            applyOperation(expected, op);
            ASSERT_EQ(*next, waterOf(expected))
                << commandText(op) << " from " << water[0] << "," << water[1] << "," << water[2];
        }
    }
}

// Covers absent vessels, all vessels absent, single litres and amounts at the int32 limit, where
// the sampled states are used.
INSTANTIATE_TEST_SUITE_P(Capacities, MoveRuleTest,
    ::testing::Values(Amounts{8, 5, 3}, Amounts{4, 7, 0}, Amounts{0, 5, 3}, Amounts{6, 0, 2}, Amounts{0, 0, 0},
        Amounts{1, 1, 1}, Amounts{Max, Max - 1, Max}, Amounts{Max, 1, 0}, Amounts{2, Max, Max - 7}));

// ---------------------------------------------------------------------------
// Dense numbering of the surface.

bool onSurface(const Amounts& water, const Amounts& capacities)
{
    // A state is on the surface when some present vessel is empty or full. An absent vessel always
    // holds 0 == 0 but does not count, so capacities {0, 0, 0} give no surface state at all, and
    // {4, 2, 1} in an 8-5-3 box is inside.
    for (int i = 0; i < 3; ++i)
        if (capacities[i] > 0 && (water[i] == 0 || water[i] == capacities[i]))
            return true;
    return false;
}

class FaceIndexTest : public ::testing::TestWithParam<Amounts> {};

TEST_P(FaceIndexTest, NumbersEachSurfaceStateOnceAndNothingInside)
{
    const Amounts capacities = GetParam();
    const FaceIndex faces(capacities);
    std::set<std::uint64_t> used;
    // All surface indices are distinct and below size(), and their count equals size(), so
    // together they are exactly 0 .. size() - 1. Every inside state maps to the one index size().
    for (const Amounts& water : boxStates(capacities)) {
        const std::uint64_t index = faces.indexOf(water);
        if (!onSurface(water, capacities)) {
            EXPECT_EQ(index, faces.size()) << "inside states share the cell past the faces";
            EXPECT_FALSE(faces.isOnFace(water));
            continue;
        }
        EXPECT_TRUE(faces.isOnFace(water));
        ASSERT_LT(index, faces.size());
        EXPECT_TRUE(used.insert(index).second) << "index " << index << " given twice";
    }
    // An empty surface gives size() 0, and the only box state then takes index 0.
    EXPECT_EQ(used.size(), faces.size());
    EXPECT_EQ(FaceIndex::cellCount(capacities), faces.size());
}

// The places of the bit sets, tiled over each face: one per surface state, all
// below bitSize(), which the states inside share; forEachCell pairs each number
// with its place.
TEST_P(FaceIndexTest, PlacesEachSurfaceStateInItsOwnBitAndVisitsThemInOrder)
{
    const Amounts capacities = GetParam();
    const FaceIndex faces(capacities);
    // Maps each surface index to its bit, so the forEachCell pairs can be checked after the loop.
    std::map<std::uint64_t, std::uint64_t> bitOfCell;
    std::set<std::uint64_t> used;
    for (const Amounts& water : boxStates(capacities)) {
        const std::uint64_t bit = faces.bitOf(water);
        if (!onSurface(water, capacities)) {
            // Inside states share bitSize() just as they share index size().
            EXPECT_EQ(bit, faces.bitSize());
            continue;
        }
        ASSERT_LT(bit, faces.bitSize());
        EXPECT_TRUE(used.insert(bit).second) << "bit " << bit << " given twice";
        bitOfCell[faces.indexOf(water)] = bit;
    }
    EXPECT_LE(faces.bitSize(), 4 * faces.size() + 6 * 512) << "padding stays within bounds";
    std::uint64_t visits = 0;
    // The cells must come in order 0, 1, ... size(); the last one is the shared inside cell and
    // must be paired with bitSize().
    faces.forEachCell([&](std::uint64_t cell, std::uint64_t bit) {
        if (cell == faces.size())
            EXPECT_EQ(bit, faces.bitSize());
        else
            EXPECT_EQ(bit, bitOfCell.at(cell)) << "cell " << cell;
        EXPECT_EQ(cell, visits++);
    });
    // One visit more than size() counts that shared inside cell.
    EXPECT_EQ(visits, faces.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Capacities, FaceIndexTest,
    ::testing::Values(Amounts{8, 5, 3}, Amounts{3, 5, 8}, Amounts{7, 4, 0}, Amounts{0, 4, 6}, Amounts{5, 0, 2},
        Amounts{6, 0, 0}, Amounts{0, 0, 0}, Amounts{1, 1, 1}, Amounts{2, 1, 3}, Amounts{1, 2, 0},
        // Faces of several tiles each way, and faces narrower than a tile.
        Amounts{70, 41, 33}, Amounts{33, 70, 41}, Amounts{600, 2, 1}, Amounts{40, 0, 37}));

TEST(FaceIndexCount, StaysExactBeyondThirtyTwoBitsAndSaturatesInsteadOfWrapping)
{
    // A: two faces of 2x1; B: two faces of (Max-1)x1 with A's rims cut off.
    EXPECT_EQ(FaceIndex::cellCount({Max, 1, 0}), std::uint64_t{1} << 32);
    // A Max-cubed box has (2^31)^3 - (2^31 - 2)^3, about 6*2^62, surface states, more than 2^64,
    // so the count can only saturate.
    EXPECT_EQ(FaceIndex::cellCount({Max, Max, Max}), UINT64_MAX);
}

// ---------------------------------------------------------------------------
// The default puzzle: 8, 5, 3 with A full.

class DefaultPuzzleSolve : public ::testing::Test {
protected:
    // A full 8, five empty, three empty.
    const TBuckets start = puzzle({8, 5, 3}, {8, 0, 0});
    const Solver solver;

    // Requires a solution and a replay that meets the goal, then hands back the moves so that each
    // test checks only their count.
    std::vector<Operation> solved(const SolverGoal& goal) const
    {
        const SolveResult result = solver.solve(start, goal);
        // The failure's message is read only when a failure is present.
        EXPECT_TRUE(result.solved()) << (result.failure ? result.failure->message : "");
        EXPECT_TRUE(goal.isMetBy(replay(start, result.ops), capacitiesOf(start)));
        return result.ops;
    }
};

TEST_F(DefaultPuzzleSolve, FourInAnyVesselTakesSixMoves)
{
    EXPECT_EQ(solved(SolverGoal::anyVessel(4)).size(), 6u);
}

TEST_F(DefaultPuzzleSolve, FourAndFourTakesSevenMoves)
{
    EXPECT_EQ(solved(SolverGoal::exactState({4, 4, 0})).size(), 7u);
}

TEST_F(DefaultPuzzleSolve, ReachesOneHundredSixtyStates)
{
    const ExploreResult result = solver.explore(start);
    ASSERT_FALSE(result.failure);
    EXPECT_EQ(result.stats.states, 160u);
    EXPECT_EQ(referenceDistances(start).size(), 160u);
}

TEST_F(DefaultPuzzleSolve, GoalAlreadyMetNeedsNoMoves)
{
    // Each goal holds at the start: A already holds 8, and B or C already holds 0.
    EXPECT_THAT(solved(SolverGoal::inVessel(VesselA, 8)), ::testing::IsEmpty());
    EXPECT_THAT(solved(SolverGoal::anyVessel(0)), ::testing::IsEmpty());
    EXPECT_THAT(solved(SolverGoal::exactState({8, 0, 0})), ::testing::IsEmpty());
}

TEST(SolverAbsentVessel, DoesNotCountAsHoldingZero)
{
    // C is absent, A and B are full, so no present vessel holds 0 and the absent C's 0 must not
    // satisfy anyVessel(0).
    const TBuckets start = puzzle({8, 5, 0}, {8, 5, 0});
    const SolveResult result = Solver().solve(start, SolverGoal::anyVessel(0));
    ASSERT_TRUE(result.solved());
    EXPECT_THAT(result.ops, ::testing::ElementsAre(Operation::EmptyA));
}

// ---------------------------------------------------------------------------
// Every distance, every amount, against the reference search.

class SolverAgreesWithReference : public ::testing::TestWithParam<Puzzle> {
protected:
    // Members initialise in declaration order, so start must stay above reference, which is
    // computed from it.
    const TBuckets start = puzzle(GetParam().capacities, GetParam().water);
    const std::map<Amounts, int> reference = referenceDistances(start);
    const Solver solver;

    // Fewest moves to a reachable state that meets the goal, or -1.
    int referenceMoves(const SolverGoal& goal) const
    {
        // Scans every reached state, so the minimum is taken over all states meeting the goal, not
        // the first found.
        int best = -1;
        for (const auto& [water, distance] : reference)
            if (goal.isMetBy(water, GetParam().capacities) && (best < 0 || distance < best))
                best = distance;
        return best;
    }

    void expectSameAnswer(const SolverGoal& goal) const
    {
        const SolveResult result = solver.solve(start, goal);
        const int expected = referenceMoves(goal);
        // No reached state meets the goal, so the solver must refuse it. Any of the three reasons
        // is accepted because the refusal may come from a capacity check, a divisor check or a
        // search.
        if (expected < 0) {
            ASSERT_TRUE(result.failure) << "solved an unreachable goal";
            EXPECT_THAT(result.failure->reason,
                ::testing::AnyOf(SolverReason::AboveCapacity, SolverReason::NotGcdMultiple,
                    SolverReason::NotReachable));
            return;
        }
        // When a goal is reachable the count must match the reference exactly, and a replay of the
        // moves must meet the goal.
        ASSERT_TRUE(result.solved()) << result.failure->message;
        EXPECT_EQ(static_cast<int>(result.ops.size()), expected);
        EXPECT_TRUE(goal.isMetBy(replay(start, result.ops), GetParam().capacities));
    }
};

TEST_P(SolverAgreesWithReference, CountsTheSameStatesAndDepth)
{
    const ExploreResult result = solver.explore(start);
    ASSERT_FALSE(result.failure);
    EXPECT_EQ(result.stats.states, reference.size());
    // The largest reference distance is the depth of the farthest reached state.
    int depth = 0;
    for (const auto& entry : reference)
        depth = std::max(depth, entry.second);
    EXPECT_EQ(result.stats.maxDepth, static_cast<std::uint32_t>(depth));
}

TEST_P(SolverAgreesWithReference, FindsEveryStateOfTheBoxOrExplainsWhyNot)
{
    // Every state of the box is asked, including unreachable ones, so refusals are checked as much
    // as solutions.
    for (const Amounts& water : boxStates(GetParam().capacities))
        expectSameAnswer(SolverGoal::exactState(water));
}

TEST_P(SolverAgreesWithReference, FindsEveryAmountInAnyAndInEachVessel)
{
    const Amounts& capacities = GetParam().capacities;
    const std::int32_t largest = *std::max_element(capacities.begin(), capacities.end());
    // Going to largest + 1 adds an amount above every vessel, which must be refused.
    for (std::int32_t amount = 0; amount <= largest + 1; ++amount) {
        expectSameAnswer(SolverGoal::anyVessel(amount));
        for (int vessel = VesselA; vessel <= VesselC; ++vessel)
            if (capacities[vessel] > 0)
                expectSameAnswer(SolverGoal::inVessel(vessel, amount));
    }
}

// The lambda names each instance after Puzzle::name, which is why those names must be valid
// test-name identifiers.
INSTANTIATE_TEST_SUITE_P(Puzzles, SolverAgreesWithReference,
    ::testing::Values(Puzzle{"Default", {8, 5, 3}, {8, 0, 0}}, Puzzle{"DefaultEmpty", {8, 5, 3}, {0, 0, 0}},
        Puzzle{"StartInsideBox", {9, 6, 4}, {5, 2, 1}}, Puzzle{"NoC", {7, 4, 0}, {0, 0, 0}},
        Puzzle{"NoCStartInside", {7, 4, 0}, {3, 2, 0}}, Puzzle{"NoA", {0, 5, 3}, {0, 2, 1}},
        Puzzle{"NoB", {6, 0, 4}, {1, 0, 0}}, Puzzle{"OnlyA", {5, 0, 0}, {2, 0, 0}},
        Puzzle{"CommonDivisor", {6, 4, 2}, {0, 0, 0}}, Puzzle{"StartBreaksDivisor", {6, 4, 2}, {3, 0, 0}},
        Puzzle{"EqualVessels", {3, 3, 3}, {0, 0, 1}}, Puzzle{"Unit", {1, 1, 1}, {1, 0, 1}}),
    [](const ::testing::TestParamInfo<Puzzle>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Why a goal cannot be had.

struct Refusal {
    const char* name;
    Amounts capacities;
    Amounts water;
    // The goal asked, and the reason the solver must give for refusing it.
    SolverGoal goal;
    SolverReason reason;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

class SolverRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SolverRefusal, GivesTheReasonAndAMessage)
{
    const Refusal& c = GetParam();
    const SolveResult result = Solver().solve(puzzle(c.capacities, c.water), c.goal);
    // A refusal must carry its reason, a non-empty message and no moves at all.
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->reason, c.reason) << result.failure->message;
    EXPECT_THAT(result.failure->message, ::testing::Not(::testing::IsEmpty()));
    EXPECT_THAT(result.ops, ::testing::IsEmpty());
}

// In StateNeedsAnAbsentVessel even 1 litre exceeds C's capacity of 0. In FoundUnreachableBySearch
// the divisor of 3, 3, 3 and the starting 1 is 1, so only a search can show that 2 is not
// reachable. The {5, 5, 5} state has no vessel empty or full, so it is inside a box far too large
// to search and must still be refused as unreachable.
INSTANTIATE_TEST_SUITE_P(Reasons, SolverRefusal,
    ::testing::Values(
        Refusal{"LargerThanEveryVessel", {8, 5, 3}, {8, 0, 0}, SolverGoal::anyVessel(9), SolverReason::AboveCapacity},
        Refusal{"LargerThanTheNamedVessel", {8, 5, 3}, {8, 0, 0}, SolverGoal::inVessel(VesselC, 4),
            SolverReason::AboveCapacity},
        Refusal{"StateOverflowsAVessel", {8, 5, 3}, {8, 0, 0}, SolverGoal::exactState({0, 6, 0}),
            SolverReason::AboveCapacity},
        Refusal{"StateNeedsAnAbsentVessel", {8, 5, 0}, {0, 0, 0}, SolverGoal::exactState({0, 0, 1}),
            SolverReason::AboveCapacity},
        Refusal{"OffTheCommonDivisor", {6, 4, 2}, {0, 0, 0}, SolverGoal::anyVessel(3), SolverReason::NotGcdMultiple},
        Refusal{"OffTheDivisorOfCapacitiesAndStart", {6, 4, 0}, {2, 0, 0}, SolverGoal::inVessel(VesselB, 1),
            SolverReason::NotGcdMultiple},
        Refusal{"StateOffTheDivisor", {6, 4, 2}, {0, 0, 0}, SolverGoal::exactState({6, 1, 0}),
            SolverReason::NotGcdMultiple},
        Refusal{"StateInsideTheBox", {8, 5, 3}, {8, 0, 0}, SolverGoal::exactState({4, 2, 1}),
            SolverReason::NotReachable},
        Refusal{"StateInsideABoxTooLargeToSearch", {Max, Max - 1, Max - 2}, {0, 0, 0},
            SolverGoal::exactState({5, 5, 5}), SolverReason::NotReachable},
        Refusal{"FoundUnreachableBySearch", {3, 3, 3}, {0, 0, 1}, SolverGoal::anyVessel(2), SolverReason::NotReachable},
        Refusal{"NegativeCapacity", {8, -2, 3}, {0, 0, 0}, SolverGoal::anyVessel(1), SolverReason::NegativeCapacity},
        Refusal{"StartAboveCapacity", {8, 5, 3}, {9, 0, 0}, SolverGoal::anyVessel(1), SolverReason::StartOutOfRange},
        Refusal{"NegativeStart", {8, 5, 3}, {0, -1, 0}, SolverGoal::anyVessel(1), SolverReason::StartOutOfRange},
        Refusal{"WaterInAnAbsentVessel", {8, 5, 0}, {0, 0, 2}, SolverGoal::anyVessel(1),
            SolverReason::StartOutOfRange},
        Refusal{"NegativeAmount", {8, 5, 3}, {8, 0, 0}, SolverGoal::anyVessel(-1), SolverReason::BadGoal},
        Refusal{"NegativeStateAmount", {8, 5, 3}, {8, 0, 0}, SolverGoal::exactState({8, 0, -3}),
            SolverReason::BadGoal},
        Refusal{"AbsentNamedVessel", {8, 5, 0}, {0, 0, 0}, SolverGoal::inVessel(VesselC, 0), SolverReason::BadGoal},
        Refusal{"NoVesselAtAll", {0, 0, 0}, {0, 0, 0}, SolverGoal::anyVessel(0), SolverReason::BadGoal}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Amount 0 and full vessels are one move away whatever the divisor says, and
// that holds even where the whole space is too large to search.

class SolverTrivialAmount : public ::testing::TestWithParam<Puzzle> {};

TEST_P(SolverTrivialAmount, EmptyOrFullVesselTakesAtMostOneMove)
{
    const Puzzle& p = GetParam();
    const TBuckets start = puzzle(p.capacities, p.water);
    // Any vessel empty, plus for each present vessel its capacity in any vessel, and that vessel
    // full and empty.
    std::vector<SolverGoal> goals{SolverGoal::anyVessel(0)};
    for (int vessel = VesselA; vessel <= VesselC; ++vessel) {
        // Absent vessels are skipped, since naming them is refused as a bad goal.
        if (p.capacities[vessel] <= 0)
            continue;
        goals.push_back(SolverGoal::anyVessel(p.capacities[vessel]));
        goals.push_back(SolverGoal::inVessel(vessel, p.capacities[vessel]));
        goals.push_back(SolverGoal::inVessel(vessel, 0));
    }
    for (const SolverGoal& goal : goals) {
        const SolveResult result = Solver().solve(start, goal);
        ASSERT_TRUE(result.solved()) << "amount " << goal.amount << ": " << result.failure->message;
        // One fill or one empty always suffices, and a goal that already holds needs none.
        EXPECT_LE(result.ops.size(), 1u);
        EXPECT_TRUE(goal.isMetBy(replay(start, result.ops), p.capacities)) << "amount " << goal.amount;
    }
}

// The Huge cases are far beyond a dense search, so these goals must be answered without exploring.
INSTANTIATE_TEST_SUITE_P(Puzzles, SolverTrivialAmount,
    ::testing::Values(Puzzle{"CommonDivisor", {6, 4, 2}, {6, 4, 2}}, Puzzle{"StartOffDivisor", {6, 4, 0}, {3, 1, 0}},
        Puzzle{"Huge", {Max, Max - 1, Max - 2}, {5, 7, 11}}, Puzzle{"HugeNoB", {Max, 0, Max}, {1, 0, Max}}),
    [](const ::testing::TestParamInfo<Puzzle>& info) { return std::string(info.param.name); });

TEST(SolverExplore, PuzzleWithoutVesselsHasOnlyItsStart)
{
    // With no vessel at all the start is the only state, at depth 0.
    const ExploreResult result = Solver().explore(puzzle({0, 0, 0}, {0, 0, 0}));
    ASSERT_FALSE(result.failure);
    EXPECT_EQ(result.stats.states, 1u);
    EXPECT_EQ(result.stats.maxDepth, 0u);
}

TEST(SolverLimits, ReportsTooLargeInsteadOfAllocatingAndAcceptsTheExactLimit)
{
    const TBuckets start = puzzle({8, 5, 3}, {8, 0, 0});
    SolverOptions tight;
    // One cell short of the 160 reachable states, with no sparse memory left as a fallback, so
    // both explore and solve must report TooLarge.
    tight.maxCells = 159;
    tight.maxSparseBytes = 0;
    EXPECT_EQ(reasonOf(Solver(tight).explore(start).failure), SolverReason::TooLarge);
    EXPECT_EQ(reasonOf(Solver(tight).solve(start, SolverGoal::anyVessel(4)).failure), SolverReason::TooLarge);

    // A limit equal to the 160 reachable states is accepted, so the limit is inclusive.
    tight.maxCells = 160;
    EXPECT_EQ(Solver(tight).explore(start).stats.states, 160u);
}

// Beyond the dense search's size a search keeps only the states it meets: a goal
// near the start is found however large the vessels, and only a spent memory
// budget makes it give up, saying so.
TEST(SolverSparse, FindsANearGoalInVesselsTooLargeToNumber)
{
    const struct {
        Amounts capacities;
        SolverGoal goal;
        // nullopt leaves the move count unchecked; only a solution that replays to the goal is
        // required.
        std::optional<std::size_t> moves;
    } cases[] = {
        {{40'000'000, 39'999'999, 39'999'998}, SolverGoal::anyVessel(5), 9},
        {{Max, Max - 1, Max - 2}, SolverGoal::exactState({1, Max - 1, 0}), 2},
        {{Max, Max - 1, Max - 2}, SolverGoal::anyVessel(5), std::nullopt},
    };
    for (const auto& c : cases) {
        const TBuckets start = puzzle(c.capacities, {0, 0, 0});
        const SolveResult result = Solver().solve(start, c.goal);
        ASSERT_TRUE(result.solved()) << result.failure->message;
        if (c.moves) {
            EXPECT_EQ(result.ops.size(), *c.moves);
        }
        EXPECT_TRUE(c.goal.isMetBy(replay(start, result.ops), c.capacities));
    }
}

TEST(SolverSparse, GivesUpWhenItsMemoryIsSpentAndSaysSo)
{
    SolverOptions small;
    // A 2 MiB sparse budget is too little to reach 20,000,000 litres in vessels of about 40
    // million.
    small.maxSparseBytes = std::uint64_t{2} << 20;
    const SolveResult result =
        Solver(small).solve(puzzle({40'000'000, 39'999'999, 39'999'998}, {0, 0, 0}), SolverGoal::anyVessel(20'000'000));
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->reason, SolverReason::TooLarge);
    // Running out of memory must not be reported as unreachability.
    EXPECT_FALSE(result.failure->unreachable());
    // The message must quote the spent budget and then the count of states looked at.
    EXPECT_THAT(result.failure->message, ::testing::HasSubstr("(2 МБ) исчерпана"));
    EXPECT_THAT(result.failure->message, ::testing::HasSubstr("просмотрено состояний: "));
}

class SparseAgreesWithDense : public ::testing::TestWithParam<Puzzle> {};

TEST_P(SparseAgreesWithDense, OnEveryGoalMoveForMove)
{
    const Puzzle& p = GetParam();
    const TBuckets start = puzzle(p.capacities, p.water);
    SolverOptions sparseOnly;
    // No dense cells, so every goal goes to the sparse search.
    sparseOnly.maxCells = 0;
    std::vector<SolverGoal> goals;
    for (const Amounts& water : boxStates(p.capacities))
        goals.push_back(SolverGoal::exactState(water));
    const std::int32_t largest = *std::max_element(p.capacities.begin(), p.capacities.end());
    for (std::int32_t amount = 0; amount <= largest; ++amount) {
        goals.push_back(SolverGoal::anyVessel(amount));
        for (int vessel = VesselA; vessel <= VesselC; ++vessel)
            if (p.capacities[vessel] > 0)
                goals.push_back(SolverGoal::inVessel(vessel, amount));
    }
    // The sparse search must pick the same moves as the dense search, including the same choice
    // among equally short solutions, and must refuse with the same reason.
    for (const SolverGoal& goal : goals) {
        const SolveResult dense = Solver().solve(start, goal);
        const SolveResult sparse = Solver(sparseOnly).solve(start, goal);
        EXPECT_EQ(sparse.ops, dense.ops);
        EXPECT_EQ(reasonOf(sparse.failure), reasonOf(dense.failure));
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SparseAgreesWithDense,
    ::testing::Values(Puzzle{"Default", {8, 5, 3}, {8, 0, 0}}, Puzzle{"StartInsideBox", {9, 6, 4}, {5, 2, 1}},
        Puzzle{"NoC", {7, 4, 0}, {0, 0, 0}}, Puzzle{"StartBreaksDivisor", {6, 4, 2}, {3, 0, 0}},
        Puzzle{"Larger", {21, 13, 8}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<Puzzle>& info) { return std::string(info.param.name); });

// Puzzles drawn at random, from a few litres to faces several tiles wide, from
// starts on a face, on an edge and inside the box: the solver's solution is the one
// the plain search finds first, move for move, and a search that logs half a byte a
// state and finds the moves by a second search gives it too.
TEST(SolverRandomPuzzles, FindTheSolutionThePlainSearchFindsFirst)
{
    // A fixed seed keeps the 24 rounds repeatable. The first 4 rounds draw capacities 1..8 and the
    // rest 9..30, and every third round starts empty.
    std::mt19937 random(20261218);
    const auto draw = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    for (int round = 0; round < 24; ++round) {
        const std::int32_t least = round < 4 ? 1 : 9;
        const std::int32_t most = round < 4 ? 8 : 30;
        const Amounts capacities{draw(least, most), draw(least, most), draw(least, most)};
        Amounts water{draw(0, capacities[0]), draw(0, capacities[1]), draw(0, capacities[2])};
        if (round % 3 == 0)
            water = {0, 0, 0};
        const TBuckets start = puzzle(capacities, water);
        const std::int32_t unit = commonUnit(capacities, water);
        // A DistanceField is built directly from the amounts only when the common unit is 1. Its
        // distance for every state the reference reaches must then equal the reference's.
        if (unit == 1) {
            DistanceField field(capacities, water);
            ASSERT_TRUE(field.compute(nullptr, nullptr));
            for (const auto& [state, distance] : referenceDistances(start))
                ASSERT_EQ(field.distance(state), static_cast<std::uint32_t>(distance)) << amountsText(state);
        }
        std::vector<SolverGoal> goals;
        // Every amount strictly between 0 and the largest capacity, in any vessel.
        for (std::int32_t amount = 1; amount < *std::max_element(capacities.begin(), capacities.end()); ++amount)
            goals.push_back(SolverGoal::anyVessel(amount));
        for (int sample = 0; sample < 20; ++sample) {
            // The amount is drawn up to A's capacity whatever vessel is named, so some goals
            // exceed their vessel and must be refused.
            goals.push_back(SolverGoal::inVessel(draw(VesselA, VesselC), draw(0, capacities[0])));
            // States with C empty, and states with A full and B empty, drawn inside the box
            // whether reachable or not.
            goals.push_back(SolverGoal::exactState({draw(0, capacities[0]), draw(0, capacities[1]), 0}));
            goals.push_back(SolverGoal::exactState({capacities[0], 0, draw(0, capacities[2])}));
        }
        for (const SolverGoal& goal : goals) {
            // The label shows the goal state, or for an amount goal its amount and vessel in place
            // of a state.
            const std::string where = amountsText(capacities) + " from " + amountsText(water) + " to "
                + amountsText(goal.kind == SolverGoal::State ? goal.state : Amounts{goal.amount, goal.vessel, 0});
            const std::optional<std::vector<Operation>> expected = referencePath(start, goal);
            const SolveResult result = Solver().solve(start, goal);
            // The solver must agree with the plain search on whether a solution exists, and then
            // on every move.
            ASSERT_EQ(result.solved(), expected.has_value()) << where;
            if (!expected)
                continue;
            ASSERT_EQ(result.ops, *expected) << where;
            if (expected->size() < 2 || goal.amount % unit != 0)
                continue;  // settled without a search
            // The FaceSearch runs in units of the common divisor, on capacities, start and goal
            // all scaled down. It logs halves from the start, must report Found, and the path it
            // rebuilds must equal the plain search's.
            FaceSearch halves(scaledDown(capacities, unit), scaledDown(water, unit));
            halves.logHalvesFrom(0);
            const SolverGoal inUnits = goal.scaledDown(unit);
            ASSERT_EQ(halves.run(&inUnits, nullptr), FaceSearch::Outcome::Found) << where;
            EXPECT_EQ(halves.pathToGoal(), *expected) << where;
        }
    }
}

TEST(SolverLimits, ExploresHugeVesselsOnlyWhenTheirDivisorMakesThemSmall)
{
    // 2,000,000,000 with 1,200,000,000 and 800,000,000 is 5-3-2 in units of 400,000,000.
    const TBuckets start = puzzle({2'000'000'000, 1'200'000'000, 800'000'000}, {0, 0, 0});
    const ExploreResult result = Solver().explore(start);
    ASSERT_FALSE(result.failure) << result.failure->message;
    EXPECT_EQ(result.stats.states, referenceDistances(puzzle({5, 3, 2}, {0, 0, 0})).size());
    // The divisor of three Max vessels is Max itself, so in units the box is 1-1-1 and holds 8
    // states.
    EXPECT_EQ(Solver().explore(puzzle({Max, Max, Max}, {0, 0, 0})).stats.states, 8u);
    // Max and Max - 1 share only the divisor 1, so no scaling helps and the explore must report
    // TooLarge.
    EXPECT_EQ(reasonOf(Solver().explore(puzzle({Max, Max - 1, Max}, {0, 0, 0})).failure), SolverReason::TooLarge);

    // 400,000,000 litres is a single unit, so the scaled-down puzzle gives it.
    const SolverGoal goal = SolverGoal::anyVessel(400'000'000);
    const SolveResult solved = Solver().solve(start, goal);
    ASSERT_TRUE(solved.solved());
    EXPECT_TRUE(goal.isMetBy(replay(start, solved.ops), capacitiesOf(start)));
}

TEST(SolverCancel, StopsASearchWhoseFlagIsSet)
{
    // The flag is set before any call, so every kind of search must stop and report Cancelled: the
    // explore, the dense solve, and the solve in vessels too large to number.
    const std::atomic<bool> cancel{true};
    SolverOptions options;
    options.cancel = &cancel;
    const Solver solver(options);
    const TBuckets start = puzzle({101, 67, 29}, {0, 0, 0});

    EXPECT_EQ(reasonOf(solver.explore(start).failure), SolverReason::Cancelled);
    EXPECT_EQ(reasonOf(solver.solve(start, SolverGoal::exactState({50, 67, 0})).failure), SolverReason::Cancelled);
    EXPECT_EQ(reasonOf(solver.solve(puzzle({Max, Max - 1, Max - 2}, {0, 0, 0}), SolverGoal::anyVessel(5)).failure),
        SolverReason::Cancelled);
}

} // namespace
} // namespace litrion
