/*
 * Checks goalFits, which tells whether a SolverGoal can be met with the given capacities, and
 * proposedGoal, which picks a goal from a task's text and capacities. Each test walks a table of
 * cases and names the failing goal or text in the message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GoalAdvice.h"

using namespace litrion;

namespace {

// One goal paired with whether it fits the capacities used by the test.
struct FitCase {
    SolverGoal goal;
    bool fits;
};

TEST(GoalAdvice, GoalFitsOnlyWhatTheVesselsCanHold)
{
    // A capacity of 0 marks vessel C as absent, so any goal that needs water in C cannot fit.
    const Amounts caps{9, 4, 0};
    const std::vector<FitCase> cases = {
        {SolverGoal::anyVessel(9), true},
        {SolverGoal::anyVessel(10), false},
        {SolverGoal::inVessel(VesselB, 4), true},
        {SolverGoal::inVessel(VesselB, 5), false},
        {SolverGoal::inVessel(VesselC, 1), false},
        {SolverGoal::exactState({6, 4, 0}), true},
        {SolverGoal::exactState({6, 4, 1}), false},  // C is absent
        {SolverGoal::exactState({-1, 0, 0}), false},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(goalFits(c.goal, caps), c.fits) << c.goal.kind << " " << c.goal.amount;
}

// A task text, its capacities and the goal proposedGoal must return for them.
struct ProposalCase {
    const char* text;
    Amounts capacities;
    SolverGoal goal;
};

TEST(GoalAdvice, ProposesTheGoalTheTaskAsksForWhenTheVesselsCanHoldIt)
{
    // The fallback is half the largest capacity, rounded down but never below 1. For example, 6
    // fits none of {5, 3, 0}, so 5 / 2 = 2. The text without digits on {8, 5, 3} gives 8 / 2 = 4.
    // On {1, 0, 0}, half would be 0, so 1 is proposed. All-zero capacities also give 1.
    const std::vector<ProposalCase> cases = {
        {"Отмерьте 4 л", {8, 5, 3}, SolverGoal::anyVessel(4)},
        {"В сосудах 9 л и 4 л отмерьте 6 л", {9, 4, 0}, SolverGoal::anyVessel(6)},
        {"Налейте 2 л в сосуд C", {8, 5, 3}, SolverGoal::inVessel(VesselC, 2)},
        {"Налейте по 4 л в сосуды A и B, а C оставьте пустым", {8, 5, 3}, SolverGoal::exactState({4, 4, 0})},
        {"Налейте 6 л", {5, 3, 0}, SolverGoal::anyVessel(2)},  // no vessel holds it: half the largest
        {"Без чисел", {8, 5, 3}, SolverGoal::anyVessel(4)},
        {"", {1, 0, 0}, SolverGoal::anyVessel(1)},
        {"Пусто", {0, 0, 0}, SolverGoal::anyVessel(1)},
    };
    for (const ProposalCase& c : cases)
        EXPECT_EQ(proposedGoal(c.text, c.capacities), c.goal) << c.text;
}

} // namespace
