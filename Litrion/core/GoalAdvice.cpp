/*
 * Checks whether a solver goal can be met within given vessel capacities, and proposes a goal for
 * a task from its text. The proposal is the first number in the text that fits the largest
 * capacity, or else half of that capacity.
 */
#include "GoalAdvice.h"

#include <algorithm>

namespace litrion {

bool goalFits(const SolverGoal& goal, const Amounts& capacities)
{
    switch (goal.kind) {
    case SolverGoal::AnyVessel:
        // An AnyVessel goal fits when at least one capacity is no smaller than the amount.
        return std::any_of(capacities.begin(), capacities.end(), [&](std::int32_t c) { return goal.amount <= c; });
    case SolverGoal::Vessel:
        // goal.vessel must be a valid index into capacities.
        return goal.amount <= capacities[static_cast<std::size_t>(goal.vessel)];
    case SolverGoal::State:
        for (std::size_t i = 0; i < capacities.size(); ++i)
            if (goal.state[i] < 0 || goal.state[i] > std::max(0, capacities[i]))
                return false;
        return true;
    }
    return false;
}

SolverGoal proposedGoal(std::string_view taskText, const Amounts& capacities)
{
    // This is zero when no capacity is positive, so no number can be accepted and the fallback
    // gives 1.
    const std::int32_t largest = std::max({capacities[0], capacities[1], capacities[2], 0});
    for (std::size_t i = 0; i < taskText.size();) {
        if (taskText[i] < '0' || taskText[i] > '9') {
            ++i;
            continue;
        }
        std::int64_t value = 0;
        for (; i < taskText.size() && taskText[i] >= '0' && taskText[i] <= '9'; ++i)
            value = std::min<std::int64_t>(value * 10 + (taskText[i] - '0'), std::int64_t{1} << 40);
        // Zero is skipped. Example: "get 7 litres from 3 and 5" with capacities 3, 5, 0 has
        // largest 5, so 7 is skipped and 3 is proposed.
        if (value > 0 && value <= largest)
            return SolverGoal::anyVessel(static_cast<std::int32_t>(value));
    }
    // A largest capacity of 5 gives 2; a largest of 0 or 1 gives 1.
    return SolverGoal::anyVessel(std::max(1, largest / 2));
}

} // namespace litrion
