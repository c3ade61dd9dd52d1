/*
 * Builds the Russian texts the solving coach shows: search progress, failures, and one status line
 * that joins the goal, the move count and the state of the search from the current position.
 * groupedNumber splits long numbers with no-break spaces and is used by every progress text.
 * coachStatus picks the last part of its line by what it is given: no result yet, a failure, a
 * goal already met, or the number of moves still needed.
 */
#include "CoachTexts.h"

#include "UserTexts.h"

namespace litrion {

namespace {

constexpr const char* NoBreakSpace = "\u00A0";

// A progress with zero states counts as not started, so no text shows a count of 0.
bool started(const std::optional<SearchProgress>& progress)
{
    return progress && progress->states != 0;
}

// Short enough for the status bar beside the goal.
std::string searchingStatus(const std::optional<SearchProgress>& progress)
{
    if (!started(progress))
        return "до цели не меньше …";
    return "ищу решение: " + groupedNumber(progress->states) + " из не более " + groupedNumber(progress->atMost)
        + "…";
}

} // namespace

std::string groupedNumber(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before digit i when the digits from i on number a multiple of three:
        // 1234567 has 7 digits, so separators come before i=1 (6 left) and i=4 (3 left), giving 1
        // 234 567.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            grouped += NoBreakSpace;
        grouped += digits[i];
    }
    return grouped;
}

std::string searchingText(std::optional<SearchProgress> progress)
{
    if (!started(progress))
        return "Решение ещё ищется.";
    return "Решение ещё ищется: просмотрено " + groupedNumber(progress->states) + " из не более "
        + groupedNumber(progress->atMost) + " состояний.";
}

std::string failureText(const SolverFailure& failure)
{
    return (failure.unreachable() ? "Цель недостижима: " : "Решение не найдено: ") + failure.message;
}

std::string coachStatus(const SolverGoal& goal, bool goalFromTask, int moves, const SolveResult* fromCurrent,
                        std::optional<SearchProgress> progress)
{
    const std::string text = (goalFromTask ? "Цель из задания: " : "Цель: ") + goalText(goal) + " · ходов: " + std::to_string(moves) + " · ";
    // A null result means the search has not finished, so only its progress can be shown.
    if (!fromCurrent)
        return text + searchingStatus(progress);
    if (!fromCurrent->solved())
        return text + failureText(*fromCurrent->failure);
    if (fromCurrent->ops.empty())
        return text + "цель достигнута";
    // The figure shown is the number of moves in the result found from the current position.
    return text + "до цели не меньше " + std::to_string(fromCurrent->ops.size());
}

} // namespace litrion
