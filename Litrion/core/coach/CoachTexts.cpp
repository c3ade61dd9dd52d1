#include "CoachTexts.h"

#include <string_view>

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

struct ShortForm {
    std::string_view full;
    std::string_view brief;
};
// Longer phrases before the shorter ones they hold.
constexpr ShortForm ShortForms[] = {
    {"Цель из задания: ", "Цель: "},
    {" в любом сосуде", " в любом"},
    {"до цели минимум ", "до цели ≥ "},
    {"здесь вы уже были ", "уже были "},
    {"ход ничего не изменил", "без перемен"},
    {"не ближе к цели", "не ближе"},
    {"ближе к цели", "ближе"},
    {"подсказок: ", "подсказок "},
    {"ходов: ", "ходов "},
    {"считаю ходы до цели", "считаю"},
};

} // namespace

std::string shortStatus(std::string text)
{
    for (const ShortForm& form : ShortForms) {
        for (std::size_t at = text.find(form.full); at != std::string::npos; at = text.find(form.full, at + form.brief.size()))
            text.replace(at, form.full.size(), form.brief);
    }
    return text;
}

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
