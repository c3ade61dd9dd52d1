#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Amounts.h"
#include "Operation.h"
#include "SolverGoal.h"

namespace litrion {

// What a teacher asks of a set of new tasks.
struct WorksheetOptions {
    int count = 10;
    int minFewest = 4;       // fewest moves from empty vessels, both ends included
    int maxFewest = 8;
    int minVessels = 2;      // 2 or 3
    int maxVessels = 3;
    int minCapacity = 2;     // litres, both ends included
    int maxCapacity = 15;
    std::uint64_t seed = 1;  // the same seed gives the same set
};

// Why the options cannot be used, in words; empty when they can.
std::string worksheetOptionsProblem(const WorksheetOptions& options);

// One new task: every vessel it has is needed (without any one of them the goal is out
// of reach or takes more moves), and its wording reads back as its goal.
struct WorksheetTask {
    Amounts capacities{0, 0, 0};  // A, B, C; C is 0 for two vessels
    SolverGoal goal;
    std::string wording;              // the task's first line, UTF-8
    int fewest = 0;
    std::vector<Operation> solution;  // one shortest solution

    int vessels() const { return capacities[2] > 0 ? 3 : 2; }
    // The .ltsk file: the wording, then a capacity a line.
    std::string fileText() const;
};

struct Worksheet {
    std::vector<WorksheetTask> tasks;
    // Set when fewer tasks than asked could be made, or the making was cancelled: why.
    std::string shortfall;
};

// `options.count` different tasks, as many as can be found. Deterministic for a seed.
Worksheet makeWorksheet(const WorksheetOptions& options, const std::atomic<bool>* cancel = nullptr);

} // namespace litrion
