/*
 * Decides whether a goal can be asked of vessels of given capacities, and picks the goal to
 * propose for a task. The proposal is the goal read from the task's wording, when there is one,
 * and otherwise half the largest vessel.
 */
#include "GoalAdvice.h"

#include <algorithm>

#include "GoalWording.h"
#include "TaskReading.h"

namespace litrion {

bool goalFits(const SolverGoal& goal, const Amounts& capacities)
{
    switch (goal.kind) {
    case SolverGoal::AnyVessel:
        return std::any_of(capacities.begin(), capacities.end(), [&](std::int32_t c) { return goal.amount <= c; });
    case SolverGoal::Vessel:
        return goal.amount <= capacities[static_cast<std::size_t>(goal.vessel)];
    // Each asked amount must lie between zero and its vessel's capacity; a negative capacity
    // counts as zero here.
    case SolverGoal::State:
        for (std::size_t i = 0; i < capacities.size(); ++i)
            if (goal.state[i] < 0 || goal.state[i] > std::max(0, capacities[i]))
                return false;
        return true;
    case SolverGoal::Split:
        // A split needs at least two vessels that can each hold the amount on its own.
        return std::count_if(capacities.begin(), capacities.end(), [&](std::int32_t c) { return goal.amount <= c; }) >= 2;
    }
    return false;
}

std::optional<SolverGoal> taskGoal(std::string_view taskText, const Amounts& capacities)
{
    return readTaskText(taskText, capacities).goal;
}

SolverGoal proposedGoal(std::string_view taskText, const Amounts& capacities)
{
    if (const std::optional<SolverGoal> asked = taskGoal(taskText, capacities))
        return *asked;
    // The zero in the list keeps all-negative capacities from going below zero. For example, 7, 4
    // and 0 give 7, then 7 / 2 = 3; capacities of zero give max(1, 0) = 1.
    const std::int32_t largest = std::max({capacities[0], capacities[1], capacities[2], 0});
    return SolverGoal::anyVessel(std::max(1, largest / 2));
}

} // namespace litrion
