#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SolverGoal.h"

namespace litrion {

// The task collection's index, index.tsv: a header line, then one line per task with
// its file name, its goal and the fewest moves that reach the goal from the empty
// start, parted by tabs.
struct TaskIndexEntry {
    std::string file;
    SolverGoal goal;
    int moves = 0;
};

// The goal as the index writes it: "4" (4 litres in any vessel), "A=4" (4 litres in
// vessel A) or "4/4/0" (exactly these amounts in A, B and C).
std::optional<SolverGoal> readGoalNotation(std::string_view text);

// The entries in the index's order; a line that does not read so is left out.
std::vector<TaskIndexEntry> readTaskIndex(std::string_view bytes);

} // namespace litrion
