#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Amounts.h"
#include "SolverGoal.h"
#include "WaterRules.h"

namespace litrion {

// What a task's first line says, as Russian school books and puzzle collections word
// their tasks: the goal, where the water starts, and which moves the task allows.
//
// The goal comes after a word that asks for it (отмерьте, налейте, получить,
// разделите, чтобы, нужно…): an amount in any vessel ("Отмерьте 6 л", "четыре
// ведра"), in a vessel named by its letter (A, B, C; А, Б, В), by its size ("в сосуде
// на 7 л", "в пятилитровую банку") or by its rank ("в больший сосуд"), exact amounts
// ("по 4 л в A и B, а C пуст"), or an equal split ("разделите 8 л пополам"). The
// numbers that describe the vessels ("сосуды 12, 7 и 5 л") are never the amount, and a
// fraction is never read as a whole number. Vessels that an exact state does not name
// are taken to be empty.
//
// The start: a vessel said to be full ("бидон полон", "в бидоне 10 л молока") or to
// hold an amount ("в ведре уже есть 2 л"); the others are empty.
//
// The rules: no tap when the wording says so or the water is a stock that cannot be
// fetched again (milk, kvass, wine…; "воды больше взять негде"); no sink when it may
// not be poured away (the same stocks, "проливать нельзя"; "выливать можно" allows it).
struct WordingReading {
    std::optional<SolverGoal> goal;  // under `rules`
    // What the wording asked for when it was no goal: 0 l, or less ("Отмерьте -4 л").
    std::optional<SolverGoal> nothingToMeasure;
    // Why a goal the wording asks for was not taken, ready to show; empty when none was refused.
    std::string refusal;
    // The amounts in A, B and C at the start, when the wording states any (the rest
    // are 0); nothing when it says nothing of them, and every vessel starts empty.
    std::optional<Amounts> start;
    WaterRules rules;
};

// `line` is the task line's bytes, UTF-8 or Windows-1251; `capacities` are the
// task's, to find the vessels the wording names by size or rank (0 for one it lacks).
WordingReading readWording(std::string_view line, const Amounts& capacities);

// Why a fraction is no goal.
inline constexpr std::string_view FractionRefusal = "в задаче дробное количество — такого сосуды не отмерят";

struct TaskGoalReading {
    std::optional<SolverGoal> goal;
    std::optional<SolverGoal> nothingToMeasure;
};

// The goal alone, for a line read without its vessels: a vessel named by size or rank
// is then unknown, and a goal in it is not read.
TaskGoalReading readTaskGoal(std::string_view line);
std::optional<SolverGoal> goalFromTaskText(std::string_view line);

} // namespace litrion
