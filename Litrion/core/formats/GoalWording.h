#pragma once

#include <optional>
#include <string_view>

#include "SolverGoal.h"

namespace litrion {

// The goal that the wording of a task's first line asks for, as Russian tasks are
// written: "Отмерьте 6 л", "Как получить четыре литра воды?", "налейте 2 л в сосуд C",
// "чтобы в сосудах A и B было по 4 л, а C был пуст". The amount comes after a word
// that asks for it (отмерьте, налейте, получить, чтобы, нужно…); numbers that
// describe the vessels ("сосуды 12, 7 и 5 л") are never taken for it. Vessels that an
// exact state does not name are taken to be empty. Nothing when no goal is read.
// `line` is the task line's bytes, UTF-8 or Windows-1251.
std::optional<SolverGoal> goalFromTaskText(std::string_view line);

struct TaskGoalReading {
    std::optional<SolverGoal> goal;
    // What the wording asked for when it was no goal: 0 l, or less ("Отмерьте -4 л").
    std::optional<SolverGoal> nothingToMeasure;
};

// goalFromTaskText, telling a wording that asks for nothing to measure from one that asks for nothing.
TaskGoalReading readTaskGoal(std::string_view line);

} // namespace litrion
