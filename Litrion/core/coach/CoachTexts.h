#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CountWords.h"
#include "Solver.h"
#include "SolverGoal.h"

namespace litrion {

// How far a background search has come.
struct SearchProgress {
    std::uint64_t states = 0;  // reached so far
    std::uint64_t atMost = 0;  // the most it can reach
};

// For a hint asked while the search runs: "Решение ещё ищется.", with the progress once known.
std::string searchingText(std::optional<SearchProgress> progress);

// Why there is no way on. A search declined or cut short says nothing about the goal itself,
// so only a goal that can never be reached is called unreachable.
std::string failureText(const SolverFailure& failure);

// The status bar's coaching line: the goal (saying so when the task's wording set it), the
// moves made, and what is known of the way on (`fromCurrent` is null while the search runs).
// `capacities`: the task's vessels.
std::string coachStatus(const SolverGoal& goal, const Amounts& capacities, bool goalFromTask, int moves,
                        const FewestMoves* fromCurrent,
                        std::optional<SearchProgress> progress);

// The status line in fewer and fewer letters for a narrow window: the known long phrases
// of any status text swapped for short ones, then for shorter ones, then only the parts
// that hold a figure; every figure is kept, and words it does not know stay as they are.
std::vector<std::string> shorterStatuses(const std::string& text);

} // namespace litrion
