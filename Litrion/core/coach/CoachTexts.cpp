#include "CoachTexts.h"

#include "CountWords.h"
#include "UserTexts.h"

namespace litrion {

namespace {

bool started(const std::optional<SearchProgress>& progress)
{
    return progress && progress->states != 0;
}

// Short enough for the status bar beside the goal.
std::string searchingStatus(const std::optional<SearchProgress>& progress)
{
    if (!started(progress))
        return "считаю ходы до цели…";
    return "считаю ходы до цели: проверено " + groupedNumber(progress->states) + " из " + groupedNumber(progress->atMost)
        + "…";
}

} // namespace

std::string searchingText(std::optional<SearchProgress> progress)
{
    if (!started(progress))
        return "Решение ещё ищется.";
    return "Решение ещё ищется: проверено " + groupedNumber(progress->states) + " из " + groupedNumber(progress->atMost)
        + " " + std::string(pluralForm(static_cast<std::int64_t>(progress->atMost), "варианта", "вариантов", "вариантов"))
        + ".";
}

std::string failureText(const SolverFailure& failure)
{
    return (failure.unreachable() ? "Цель недостижима: " : "Решение не найдено: ") + failure.message;
}

std::string coachStatus(const SolverGoal& goal, const Amounts& capacities, bool goalFromTask, int moves,
                        const FewestMoves* fromCurrent, std::optional<SearchProgress> progress)
{
    const std::string text = (goalFromTask ? "Цель из задания: " : "Цель: ") + goalText(goal, capacities) + " · ходов: "
        + std::to_string(moves) + " · ";
    if (!fromCurrent)
        return text + searchingStatus(progress);
    if (!fromCurrent->solved())
        return text + failureText(*fromCurrent->failure);
    if (fromCurrent->moves == 0)
        return text + "цель достигнута";
    return text + "до цели минимум " + movesText(static_cast<std::int64_t>(fromCurrent->moves));
}

} // namespace litrion
