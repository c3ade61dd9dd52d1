/*
 * Builds the coach's Russian texts: a status line of the goal, the moves made and what the search
 * knows, texts for a running or failed search, and ever shorter versions of a status line for
 * narrow windows. shorterStatuses runs replaced with ShortForms, then with TightForms over that
 * result, then figuresOnly over the tight form, so each later form works on the one before it.
 */
#include "CoachTexts.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "CountWords.h"
#include "UserTexts.h"

namespace litrion {

namespace {

bool started(const std::optional<SearchProgress>& progress)
{
    // No states counted yet reads as not started, so "0 of N" is never shown.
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

// A phrase and what it becomes. The tables are applied in their order, so a later entry sees text
// already changed by the earlier ones.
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
// Then shorter still, on the short forms.
constexpr ShortForm TightForms[] = {
    {"Цель: ", ""},
    {" в любом", ""},
    {" · ходов ", " · ход "},  // the moves made, not "≥ 14 ходов"
    {"до цели ≥ ", "≥ "},
    {"уже были ", "были "},
    {"подсказок ", "подск. "},
};

const std::string_view Separator = " · ";

std::string replaced(std::string text, std::span<const ShortForm> forms)
{
    for (const ShortForm& form : forms) {
        // Searching again from just past the inserted brief form keeps a brief that contains its
        // full form from being replaced over and over, while every later occurrence is still
        // found.
        for (std::size_t at = text.find(form.full); at != std::string::npos; at = text.find(form.full, at + form.brief.size()))
            text.replace(at, form.full.size(), form.brief);
    }
    return text;
}

// The parts between the separators that hold a figure.
std::string figuresOnly(std::string_view text)
{
    std::string kept;
    while (!text.empty()) {
        // find gives npos when no separator is left, and the min turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find(Separator), text.size());
        const std::string_view part = text.substr(0, end);
        // A part with any digit is kept; a part of words only, such as a goal named without a
        // figure, is dropped.
        if (part.find_first_of("0123456789") != std::string_view::npos)
            kept += (kept.empty() ? "" : std::string(Separator)) + std::string(part);
        // On the last part, end plus the separator passes the size, so the min empties the text
        // and ends the loop.
        text.remove_prefix(std::min(end + Separator.size(), text.size()));
    }
    return kept;
}

} // namespace

std::vector<std::string> shorterStatuses(const std::string& text)
{
    const std::string brief = replaced(text, ShortForms);
    const std::string tight = replaced(brief, TightForms);
    // For the text "Цель из задания: 5 · ходов: 2" the brief form is "Цель: 5 · ходов 2", the
    // tight form is "5 · ход 2", and figuresOnly keeps both parts, since each holds a digit.
    return {brief, tight, figuresOnly(tight)};
}

std::string searchingText(std::optional<SearchProgress> progress)
{
    if (!started(progress))
        return "Решение ещё ищется.";
    // pluralForm picks the noun form from atMost, the number just before it.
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
    // A null fromCurrent means the search has not answered. An unsolved answer shows its failure,
    // and zero moves means the pupil is already on the goal.
    if (!fromCurrent)
        return text + searchingStatus(progress);
    if (!fromCurrent->solved())
        return text + failureText(*fromCurrent->failure);
    if (fromCurrent->moves == 0)
        return text + "цель достигнута";
    return text + "до цели минимум " + movesText(static_cast<std::int64_t>(fromCurrent->moves));
}

} // namespace litrion
