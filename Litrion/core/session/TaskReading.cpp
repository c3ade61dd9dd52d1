/*
 * Turns a task's first line into a TaskReading and a short summary of it. The raw wording is taken
 * from readWording. Its goal is kept only when goalFits says the vessels can hold it. Then `said`
 * is built step by step: the start amounts, the missing tap or sink, and last the goal. It is
 * copied into saidOfPuzzle before the goal is added.
 */
#include "TaskReading.h"

#include "GoalAdvice.h"
#include "UserTexts.h"

namespace litrion {

TaskReading readTaskText(std::string_view line, const Amounts& capacities)
{
    WordingReading wording = readWording(line, capacities);
    TaskReading reading;
    reading.nothingToMeasure = wording.nothingToMeasure;
    reading.refusal = wording.refusal;
    reading.start = wording.start;
    reading.rules = wording.rules;
    // A goal that does not fit replaces any refusal that readWording gave with a message naming
    // that goal.
    if (wording.goal && goalFits(*wording.goal, capacities))
        reading.goal = wording.goal;
    else if (wording.goal)
        reading.refusal = "в сосуды задачи цель «" + goalText(*wording.goal, capacities) + "» не помещается";

    std::string said;
    // Joins the parts with ", ", with no comma before the first part.
    const auto add = [&said](const std::string& part) { said += (said.empty() ? "" : ", ") + part; };
    // Only vessels that hold water at the start are named. For example, start {8, 0, 0} adds one
    // part, for vessel 0 only.
    if (reading.start)
        for (int v = 0; v < 3; ++v)
            if ((*reading.start)[static_cast<std::size_t>(v)] > 0)
                add("в " + vesselName(v) + " " + std::to_string((*reading.start)[static_cast<std::size_t>(v)]) + " л");
    if (!reading.rules.tap)
        add("крана нет");
    if (!reading.rules.sink)
        add("выливать нельзя");
    // This is taken before the goal part is added, so it holds only start and rules, and stays
    // empty when neither was stated.
    if (!said.empty())
        reading.saidOfPuzzle = "из задания: " + said;
    // The goal part is chosen in this order: an accepted goal, a refusal, a reading that had
    // nothing to measure, and otherwise a plain "not read".
    if (reading.goal)
        add("цель: " + goalText(*reading.goal, capacities));
    else if (!reading.refusal.empty())
        add("цель не прочитана: " + reading.refusal);
    else if (reading.nothingToMeasure)
        add("цель не прочитана: отмерять нечего");
    else
        add("цель не прочитана");
    // Never ends without a goal part, so `said` always says something about the goal.
    reading.said = "из задания: " + said;
    return reading;
}

} // namespace litrion
