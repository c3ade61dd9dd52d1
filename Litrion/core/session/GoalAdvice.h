#pragma once

#include <optional>
#include <string_view>

#include "Amounts.h"
#include "SolverGoal.h"

namespace litrion {

// What the coach works out about a goal, without any window.

// Whether the goal can be asked of vessels of these capacities at all.
bool goalFits(const SolverGoal& goal, const Amounts& capacities);

// The goal a task's wording asks for (see goalFromTaskText), when its vessels can hold it.
std::optional<SolverGoal> taskGoal(std::string_view taskText, const Amounts& capacities);

// The goal "Цель…" proposes for a task: the one its wording asks for (see
// goalFromTaskText) when the vessels can hold it, else half the largest vessel.
SolverGoal proposedGoal(std::string_view taskText, const Amounts& capacities);

} // namespace litrion
