#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Amounts.h"
#include "GoalWording.h"
#include "SolverGoal.h"
#include "WaterRules.h"

namespace litrion {

// What the program takes from a task's wording, whole: the one reading the trainer,
// litrion-tool and a task editor share, so all of them say and do the same.
struct TaskReading {
    // The goal, under `rules`, when the wording asks for one these vessels can hold.
    std::optional<SolverGoal> goal;
    std::optional<SolverGoal> nothingToMeasure;
    // Why the goal asked for was not taken, ready to show; empty when none was refused.
    std::string refusal;
    // The amounts at the start when the wording states them; else every vessel is empty.
    std::optional<Amounts> start;
    WaterRules rules;
    // In a few words, what was read: "из задания: в A 8 л, крана нет, цель: по 4 л в A и B".
    std::string said;
    // The same without the goal, for a line that names the goal already: "из задания: в A
    // 8 л, крана нет"; empty when the wording states no start and no rule.
    std::string saidOfPuzzle;

    // The wording states a start or a rule of its own: the task is not the plain one of
    // empty vessels, a tap and a sink.
    bool changesPuzzle() const { return start.has_value() || !rules.standard(); }
};

// `line` is the task's first line as read (UTF-8 or Windows-1251), `capacities` its vessels.
TaskReading readTaskText(std::string_view line, const Amounts& capacities);

} // namespace litrion
