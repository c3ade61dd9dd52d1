/*
 * Checks two goal helpers against a set of vessel capacities. goalFits says whether the vessels
 * can hold a goal, and proposedGoal picks an any-vessel goal from the numbers in a task's wording.
 * Each test is a table of cases run in a loop, and the failure message names the goal or text of
 * the case that failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GoalAdvice.h"

using namespace litrion;

namespace {

struct FitCase {
    SolverGoal goal;
    bool fits;
};

TEST(GoalAdvice, GoalFitsOnlyWhatTheVesselsCanHold)
{
    // A capacity of 0 stands for an absent vessel C, so no goal that needs water in C can fit.
    const Amounts caps{9, 4, 0};
    // A goal fits up to the capacity, with the capacity itself included: 9 fits in any vessel but
    // 10 does not. A negative amount in an exact state never fits.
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

struct ProposalCase {
    const char* text;
    Amounts capacities;
    std::int32_t amount;
};

TEST(GoalAdvice, ProposesTheFirstNumberOfTheTaskThatAVesselCanHold)
{
    // The first number that some vessel can hold wins: with 9 and 4 the text "9 … 4 … 6" gives 9.
    // Zero and a number too long to read are skipped. When nothing fits, half the largest capacity
    // is used, rounded down (5 gives 2, 8 gives 4). The result is at least 1, as the cases for a
    // capacity of 1 and for all zeros show.
    const std::vector<ProposalCase> cases = {
        {"Отмерьте 4 л", {8, 5, 3}, 4},
        {"В сосудах 9 л и 4 л отмерьте 6 л", {9, 4, 0}, 9},
        {"Сосуды 12 и 7, налейте 6", {5, 3, 0}, 2},  // none fits: half the largest
        {"Без чисел", {8, 5, 3}, 4},
        {"0 и 99999999999999999999 и 2", {8, 5, 3}, 2},
        {"", {1, 0, 0}, 1},
        {"Пусто", {0, 0, 0}, 1},
    };
    for (const ProposalCase& c : cases)
        EXPECT_EQ(proposedGoal(c.text, c.capacities), SolverGoal::anyVessel(c.amount)) << c.text;
}

} // namespace
