/*
 * Checks the solver and RuledSearch under water rules that take away the tap, the sink or both.
 * The truth for each check comes from referenceDistances, a plain search over the allowed moves.
 * For each puzzle and rule set every amount-based goal is solved, and the result is compared for
 * solvability, move count, allowed moves, final state and the length searchNear finds. Further
 * tests pin a seven-move split, splits between two vessels, failures for a tiny memory budget or a
 * preset cancel flag, and RuledSearch's distances from the start and toward a goal.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MoveRule.h"
#include "RuledSearch.h"
#include "Solver.h"
#include "SolverReference.h"
#include "WaterRules.h"

namespace litrion {
namespace {

// Walks every reached state and keeps the least distance among those the goal accepts; it is empty
// when no reached state meets the goal.
std::optional<int> fewestUnder(const std::map<Amounts, int>& distances, const SolverGoal& goal, const Amounts& capacities)
{
    std::optional<int> best;
    for (const auto& [state, moves] : distances)
        if (goal.isMetBy(state, capacities) && (!best || moves < *best))
            best = moves;
    return best;
}

struct RuledCase {
    const char* name;
    Amounts capacities;
    Amounts water;
};

void PrintTo(const RuledCase& c, std::ostream* os)
{
    *os << c.name;
}

class RuledSolver : public ::testing::TestWithParam<RuledCase> {};

// Under rules that take the tap or the sink away, every goal takes the fewest moves
// a plain search over the allowed moves finds, by a way that uses none of the others.
TEST_P(RuledSolver, AgreesWithAPlainSearchOverTheAllowedMoves)
{
    const RuledCase& c = GetParam();
    const TBuckets start = puzzle(c.capacities, c.water);
    // Three of the four tap and sink combinations; both present is not tried here.
    for (const WaterRules rules : {WaterRules{false, false}, WaterRules{false, true}, WaterRules{true, false}}) {
        const std::map<Amounts, int> reference = referenceDistances(start, rules);
        std::vector<SolverGoal> goals;
        // Amounts run from 1 to A's capacity, and vessel goals are added only for vessels with
        // positive capacity.
        for (std::int32_t amount = 1; amount <= c.capacities[0]; ++amount) {
            goals.push_back(SolverGoal::anyVessel(amount));
            goals.push_back(SolverGoal::split(amount));
            for (int vessel = 0; vessel < 3; ++vessel)
                if (c.capacities[static_cast<std::size_t>(vessel)] > 0)
                    goals.push_back(SolverGoal::inVessel(vessel, amount));
        }
        for (const SolverGoal& plain : goals) {
            // The goal is rebuilt under the rules once, and that same goal is used for solving,
            // for the reference count and for the final check.
            const SolverGoal goal = plain.under(rules);
            const std::string what = std::string(c.name) + ", tap " + (rules.tap ? "yes" : "no") + ", sink "
                + (rules.sink ? "yes" : "no") + ", goal kind " + std::to_string(goal.kind) + " amount "
                + std::to_string(goal.amount) + " vessel " + std::to_string(goal.vessel);
            const SolveResult result = Solver().solve(start, goal);
            const std::optional<int> expected = fewestUnder(reference, goal, c.capacities);
            // The solver must succeed exactly when the reference reached some goal state; when it
            // did not, nothing more is checked.
            ASSERT_EQ(result.solved(), expected.has_value()) << what;
            if (!expected)
                continue;
            EXPECT_EQ(result.moves(), static_cast<std::uint64_t>(*expected)) << what;
            for (Operation op : result.ops)
                EXPECT_TRUE(rules.allows(op)) << what << ": " << commandText(op);
            // Replaying the ops from the start must end where the goal is met, which catches a
            // right count on a wrong path.
            EXPECT_TRUE(goal.isMetBy(replay(start, result.ops), c.capacities)) << what;
            // searchNear, with a budget of 2^20 bytes, must find a way of the same fewest length.
            const std::optional<SolutionStream> near = searchNear(start, goal, std::uint64_t{1} << 20);
            ASSERT_TRUE(near.has_value()) << what;
            EXPECT_EQ(near->size(), static_cast<std::uint64_t>(*expected)) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, RuledSolver,
    ::testing::Values(RuledCase{"kvass 8-5-3 from a full A", {8, 5, 3}, {8, 0, 0}},
        RuledCase{"milk 10-7-3 from a full A", {10, 7, 3}, {10, 0, 0}},
        RuledCase{"wine 16-11-6 from a full A", {16, 11, 6}, {16, 0, 0}},
        RuledCase{"two vessels 9-4 from a full A", {9, 4, 0}, {9, 0, 0}},
        RuledCase{"a start inside the box", {7, 4, 2}, {3, 2, 1}},
        RuledCase{"all empty", {8, 5, 3}, {0, 0, 0}}));

// For 8-5-3 from a full A with no tap and no sink, splitting 4 and 4 takes 7 moves and ends at 4,
// 4, 0.
TEST(RuledSolver, SplitsTheKvassInSevenMoves)
{
    const SolveResult result =
        Solver().solve(puzzle({8, 5, 3}, {8, 0, 0}), SolverGoal::split(4).under(WaterRules{false, false}));
    ASSERT_TRUE(result.solved());
    EXPECT_EQ(result.moves(), 7u);
    EXPECT_EQ(replay(puzzle({8, 5, 3}, {8, 0, 0}), result.ops), (Amounts{4, 4, 0}));
}

// A split of two vessels goes past their arithmetic, which knows no split.
TEST(RuledSolver, SplitsBetweenTwoVesselsWithTheTap)
{
    // Both vessels start empty; parts 1 to 4 are compared with the reference under default rules
    // by count only, not by path.
    const TBuckets start = puzzle({9, 4, 0}, {0, 0, 0});
    for (std::int32_t part = 1; part <= 4; ++part) {
        const SolveResult result = Solver().solve(start, SolverGoal::split(part));
        const std::optional<int> expected = fewestUnder(referenceDistances(start, {}), SolverGoal::split(part), {9, 4, 0});
        ASSERT_EQ(result.solved(), expected.has_value()) << part;
        if (expected) {
            EXPECT_EQ(result.moves(), static_cast<std::uint64_t>(*expected)) << part;
        }
    }
}

TEST(RuledSolver, SaysWhenItsMemoryRunsOutOrItIsCancelled)
{
    // Room for five states, where the kvass passes through more.
    const TBuckets start = puzzle({8, 5, 3}, {8, 0, 0});
    const SolverGoal goal = SolverGoal::split(4).under(WaterRules{false, false});
    // The budget is in bytes and holds five states, so the solver must stop with TooLarge rather
    // than answer.
    const std::uint64_t budget = 5 * RuledSearch::BytesPerState;
    SolverOptions small;
    small.maxSparseBytes = budget;
    const SolveResult tooLarge = Solver(small).solve(start, goal);
    ASSERT_FALSE(tooLarge.solved());
    EXPECT_EQ(tooLarge.failure->reason, SolverReason::TooLarge);
    EXPECT_FALSE(searchNear(start, goal, budget).has_value()) << "near: not known, not unreachable";

    // The flag is set before solving starts, so the failure must be Cancelled and not a result or
    // TooLarge.
    const std::atomic<bool> cancel{true};
    SolverOptions cancelled;
    cancelled.cancel = &cancel;
    const SolveResult stopped = Solver(cancelled).solve(start, goal);
    ASSERT_FALSE(stopped.solved());
    EXPECT_EQ(stopped.failure->reason, SolverReason::Cancelled);
}

// From the start with no goal, and toward a goal from every state reached: what a map draws.
TEST(RuledSearch, MeasuresEveryReachedStateFromTheStartOrTowardTheGoal)
{
    const Amounts capacities{8, 5, 3};
    const WaterRules rules{false, false};
    const std::map<Amounts, int> reference = referenceDistances(puzzle(capacities, {8, 0, 0}), rules);
    RuledSearch fromStart(capacities, {8, 0, 0}, rules);
    // With no goal, run measures distances from the start; Done means it finished within 2^20
    // bytes.
    ASSERT_EQ(fromStart.run(nullptr, std::uint64_t{1} << 20), RuledSearch::Outcome::Done);
    EXPECT_EQ(fromStart.reachableCount(), reference.size());
    for (const auto& [state, moves] : reference)
        EXPECT_EQ(fromStart.distance(state), static_cast<std::uint32_t>(moves));
    // With neither tap nor sink the total stays 8, so a state holding 5 in all is never reached.
    EXPECT_EQ(fromStart.distance({5, 0, 0}), RuledSearch::Unreachable) << "the 8 l stay 8 l";

    RuledSearch toward(capacities, {8, 0, 0}, rules);
    const SolverGoal goal = SolverGoal::split(4);
    // With a goal, run instead measures each reached state's distance toward it; a state that
    // cannot reach the goal gets NoWay, not Unreachable, and pathFrom gives it an empty path.
    ASSERT_EQ(toward.run(&goal, std::uint64_t{1} << 20), RuledSearch::Outcome::Done);
    for (const auto& [state, moves] : reference) {
        // A fresh reference search is run from each reached state, so the cost grows with the
        // square of their number.
        const std::optional<int> left = fewestUnder(referenceDistances(puzzle(capacities, state), rules), goal, capacities);
        EXPECT_EQ(toward.distance(state), left ? static_cast<std::uint32_t>(*left) : RuledSearch::NoWay);
        EXPECT_EQ(toward.pathFrom(state).size(), left ? static_cast<std::size_t>(*left) : 0u);
    }
}

} // namespace
} // namespace litrion
