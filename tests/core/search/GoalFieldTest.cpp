// The goal field against the solver: from every state of the box, toward every
// kind of goal, the same solution move for move and the same refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CellDistances.h"
#include "GoalField.h"
#include "Solver.h"
#include "SolverReference.h"

namespace litrion {
namespace {

std::vector<SolverGoal> goalsOf(const Amounts& capacities)
{
    std::vector<SolverGoal> goals;
    const std::int32_t largest = *std::max_element(capacities.begin(), capacities.end());
    for (std::int32_t amount = -1; amount <= largest + 1; ++amount) {
        goals.push_back(SolverGoal::anyVessel(amount));
        for (int vessel = VesselA; vessel <= VesselC; ++vessel)
            goals.push_back(SolverGoal::inVessel(vessel, amount));
    }
    goals.push_back(SolverGoal::inVessel(7, 1));  // names no vessel
    goals.push_back(SolverGoal::exactState({capacities[0], 0, 0}));
    goals.push_back(SolverGoal::exactState({capacities[0] / 2, capacities[1] / 2, capacities[2]}));
    goals.push_back(SolverGoal::exactState({1, 1, 1}));  // inside the box for most
    return goals;
}

class GoalFieldAgreesWithSolver : public ::testing::TestWithParam<Puzzle> {};

// Every state of the box, those no move reaches among them: the pupil's start may
// be any of them, and a start elsewhere inside the box is asked of as well. A field
// built whole and one worked out only as far as each state asked of, nearer and
// farther by turns, answer alike.
TEST_P(GoalFieldAgreesWithSolver, OnEveryStateTowardEveryGoal)
{
    const Puzzle& p = GetParam();
    const TBuckets start = puzzle(p.capacities, p.water);
    const std::int32_t unit = commonUnit(p.capacities, p.water);
    for (const bool whole : {true, false}) {
    for (const SolverGoal& goal : goalsOf(p.capacities)) {
        GoalField field(start, goal);
        if (whole) {
            ASSERT_TRUE(field.build());
        }
        for (std::int32_t a = 0; a <= p.capacities[0]; a += unit)
            for (std::int32_t b = 0; b <= p.capacities[1]; b += unit)
                for (std::int32_t c = 0; c <= p.capacities[2]; c += unit) {
                    const TBuckets from = puzzle(p.capacities, {a, b, c});
                    ASSERT_TRUE(field.covers(from, goal));
                    if (!whole)
                        field.reach(from);
                    const SolveResult expected = Solver().solve(from, goal);
                    const SolveResult actual = field.solve(from);
                    const FewestMoves fewest = field.fewest(from);
                    const std::string where = amountsText({a, b, c});
                    ASSERT_EQ(actual.ops, expected.ops) << where;
                    ASSERT_EQ(actual.failure.has_value(), expected.failure.has_value()) << where;
                    ASSERT_EQ(fewest.failure.has_value(), expected.failure.has_value()) << where;
                    if (expected.failure) {
                        EXPECT_EQ(actual.failure->message, expected.failure->message) << where;
                        EXPECT_EQ(fewest.failure->reason, expected.failure->reason) << where;
                    } else {
                        EXPECT_EQ(fewest.moves, expected.ops.size()) << where;
                    }
                }
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, GoalFieldAgreesWithSolver,
    ::testing::Values(Puzzle{"Default", {8, 5, 3}, {8, 0, 0}}, Puzzle{"StartInsideBox", {9, 6, 4}, {5, 2, 1}},
        Puzzle{"NoC", {7, 4, 0}, {0, 0, 0}}, Puzzle{"OnlyB", {0, 5, 0}, {0, 0, 0}},
        Puzzle{"CommonUnit", {12, 8, 6}, {0, 0, 0}}, Puzzle{"StartFinerThanVessels", {6, 4, 2}, {1, 0, 0}},
        Puzzle{"Equal", {5, 5, 5}, {5, 0, 0}}),
    [](const ::testing::TestParamInfo<Puzzle>& info) { return info.param.name; });

// Puzzles drawn at random, large enough that each face spans several tiles of
// the searches' bit sets: the forward search reaches exactly the states a plain
// search of the buttons' rules reaches, at the same depths, and the field built
// back from a goal answers as the solver from states drawn across the box.
TEST(GoalFieldRandomPuzzles, AgreeWithThePlainSearchAndTheSolver)
{
    std::mt19937 random(20261215);
    const auto draw = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    for (int round = 0; round < 4; ++round) {
        const Amounts capacities{draw(34, 72), draw(17, 60), draw(1, 40)};
        const Amounts water{draw(0, capacities[0]), 0, draw(0, capacities[2])};
        const TBuckets start = puzzle(capacities, water);
        const std::string where = amountsText(capacities) + " from " + amountsText(water);
        const std::map<Amounts, int> reference = referenceDistances(start);
        const ExploreResult explored = Solver().explore(start);
        ASSERT_FALSE(explored.failure) << where;
        EXPECT_EQ(explored.stats.states, reference.size()) << where;
        int depth = 0;
        for (const auto& entry : reference)
            depth = std::max(depth, entry.second);
        EXPECT_EQ(explored.stats.maxDepth, static_cast<std::uint32_t>(depth)) << where;

        const SolverGoal goals[] = {SolverGoal::anyVessel(draw(1, capacities[0])),
            SolverGoal::inVessel(VesselB, draw(1, capacities[1])),
            SolverGoal::exactState({capacities[0], draw(0, capacities[1]), 0})};
        for (const SolverGoal& goal : goals) {
            GoalField field(start, goal);
            ASSERT_TRUE(field.build()) << where;
            for (int sample = 0; sample < 25; ++sample) {
                const std::int32_t unit = commonUnit(capacities, water);
                Amounts at{};
                for (std::size_t i = 0; i < 3; ++i)
                    at[i] = draw(0, capacities[i] / unit) * unit;
                // Half of them on a face, where the search meets states again.
                if (sample % 2 == 0)
                    at[static_cast<std::size_t>(sample / 2 % 3)] = 0;
                const TBuckets from = puzzle(capacities, at);
                const SolveResult expected = Solver().solve(from, goal);
                EXPECT_EQ(field.solve(from).ops, expected.ops) << where << " at " << amountsText(at);
                EXPECT_EQ(field.fewest(from).moves, expected.failure ? 0 : expected.ops.size())
                    << where << " at " << amountsText(at);
            }
        }
    }
}

TEST(GoalFieldCover, AnswersOnlyForItsVesselsGoalAndLattice)
{
    const TBuckets start = puzzle({12, 8, 6}, {0, 0, 0});
    const SolverGoal goal = SolverGoal::anyVessel(4);
    const GoalField field(start, goal);
    EXPECT_TRUE(field.covers(puzzle({12, 8, 6}, {12, 2, 4}), goal));
    EXPECT_FALSE(field.covers(puzzle({12, 8, 6}, {12, 2, 4}), SolverGoal::anyVessel(2)));
    EXPECT_FALSE(field.covers(puzzle({12, 8, 7}, {12, 2, 4}), goal));
    EXPECT_FALSE(field.covers(puzzle({12, 8, 6}, {11, 1, 0}), goal)) << "off the lattice of 2 litres";
    EXPECT_FALSE(field.covers(puzzle({12, 8, 6}, {14, 0, 0}), goal));
}

TEST(GoalFieldSize, FitsWhereTheSolverWouldSearchAndNeverForABadStart)
{
    EXPECT_TRUE(GoalField::fits(puzzle({8, 5, 3}, {8, 0, 0})));
    EXPECT_FALSE(GoalField::fits(puzzle({8, 5, 3}, {9, 0, 0})));
    EXPECT_FALSE(GoalField::fits(puzzle({-8, 5, 3}, {0, 0, 0})));
    EXPECT_FALSE(GoalField::fits(puzzle({40000000, 39999999, 39999998}, {0, 0, 0})));
    EXPECT_TRUE(GoalField::fits(puzzle({60000000, 40000000, 20000000}, {0, 0, 0}))) << "units of twenty million";
    EXPECT_FALSE(GoalField::fits(puzzle({7, 4, 0}, {0, 0, 0}))) << "two vessels are worked out, not searched";
    EXPECT_FALSE(GoalField::fits(puzzle({8, 5, 3}, {0, 0, 0}), GoalField::cellsOf(puzzle({8, 5, 3}, {0, 0, 0})) - 1));
}

// A goal in the middle of a long vessel, poured a litre or two at a time, lies more
// than 65535 moves from either end: the field keeps distances past 16 bits and
// answers as the solver on both sides of it.
TEST(GoalFieldLongWays, KeepDistancesBeyondSixteenBits)
{
    const Amounts capacities{140003, 2, 1};
    const TBuckets start = puzzle(capacities, {0, 0, 0});
    const SolverGoal goal = SolverGoal::inVessel(VesselA, 70001);
    GoalField field(start, goal);
    ASSERT_TRUE(field.build());
    std::uint64_t farthest = 0;
    for (const Amounts& at : {Amounts{0, 0, 0}, Amounts{140003, 0, 0}, Amounts{5000, 1, 0}, Amounts{70003, 2, 1},
             Amounts{69999, 0, 1}, Amounts{139000, 2, 0}}) {
        const TBuckets from = puzzle(capacities, at);
        const SolveResult expected = Solver().solve(from, goal);
        ASSERT_FALSE(expected.failure) << amountsText(at);
        EXPECT_EQ(field.fewest(from).moves, expected.ops.size()) << amountsText(at);
        EXPECT_EQ(field.solve(from).ops, expected.ops) << amountsText(at);
        farthest = std::max<std::uint64_t>(farthest, expected.ops.size());
    }
    EXPECT_GT(farthest, 65535u) << "the case must need more than 16 bits";
}

// A distance is kept as a byte above the least of its block of cells; a block that
// spans more, or a distance below its block's first, turns every number to 32 bits
// and keeps those written before. Searches of real puzzles seldom do either, so the
// numbers are driven here directly.
TEST(CellDistancesStorage, KeepsEveryDistanceWhenABlockSpansMoreThanAByte)
{
    using Writes = std::vector<std::pair<std::uint64_t, std::uint32_t>>;  // cell, distance, in turn
    const Writes cases[] = {
        {{3, 10}, {5, 265}, {70, 70000}, {71, 70255}, {4, 266}, {130, 5}, {199, 4000000000u}},  // 256 above
        {{3, 10}, {70, 70000}, {64, 69999}, {5, 265}, {130, 5}},  // below the block's first
    };
    for (const Writes& writes : cases) {
        constexpr std::uint64_t Cells = 200;
        CellBits settled;
        settled.assign(Cells);
        CellDistances distances;
        distances.allocate(Cells, false);
        Writes written;
        for (const auto& [cell, distance] : writes) {
            distances.set(cell, distance, settled);
            settled.mark(cell);
            written.emplace_back(cell, distance);
            for (const auto& [before, expected] : written)
                EXPECT_EQ(distances[before], expected) << "cell " << before << " after cell " << cell;
        }
    }
}

// A state near the goal is answered from the layers around the goal alone: the
// search back from it stops there, and goes on only for a state farther away.
TEST(GoalFieldReach, StopsAtTheLayerOfTheStateAskedOf)
{
    const TBuckets start = puzzle({300, 299, 298}, {0, 0, 0});
    const SolverGoal goal = SolverGoal::anyVessel(150);
    GoalField field(start, goal);
    TBuckets near = start;
    near[VesselA].Water = 150;
    field.reach(near);
    EXPECT_FALSE(field.complete()) << "a goal state needs no layer beyond its own";
    EXPECT_EQ(field.fewest(near).moves, 0u);
    field.reach(start);
    EXPECT_FALSE(field.complete());
    EXPECT_EQ(field.fewest(start).moves, Solver().solve(start, goal).moves());
    EXPECT_EQ(field.solve(start).ops, Solver().solve(start, goal).ops);
    ASSERT_TRUE(field.build());
    EXPECT_TRUE(field.complete());
}

TEST(GoalFieldBuild, StopsWhenCancelledAndCountsItsProgress)
{
    const TBuckets start = puzzle({300, 299, 298}, {0, 0, 0});
    std::atomic<bool> cancel{true};
    std::atomic<std::uint64_t> progress{0};
    EXPECT_FALSE(GoalField(start, SolverGoal::anyVessel(150)).build(&cancel, &progress));
    cancel = false;
    EXPECT_TRUE(GoalField(start, SolverGoal::anyVessel(150)).build(&cancel, &progress));
    EXPECT_GT(progress.load(), 0u);
    EXPECT_LE(progress.load(), GoalField::cellsOf(start));
}

} // namespace
} // namespace litrion
