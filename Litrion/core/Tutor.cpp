/*
 * Tracks the pupil's moves for the coach. follow sorts each session report into a restart, a
 * judged move or an unjudged change, and the stored verdict, hint ladder and solution flag later
 * shape the status suffix and the success message.
 */
#include "Tutor.h"

#include "MovesText.h"

namespace litrion {

void Tutor::follow(const Session& session, const Session::Report& report, std::optional<int> distanceBefore)
{
    // The record is cleared before a move in the same report is judged, so that judgement starts
    // fresh.
    if (report.has(Session::GoalChanged))
        restart();
    if (report.move)
        moved(session.path(), distanceBefore);
    else if (report.changes & (Session::AmountsChanged | Session::HistoryChanged | Session::PuzzleChanged))
        changed();
}

void Tutor::moved(std::span<const Amounts> path, std::optional<int> distanceBefore)
{
    // A path of one state is the start alone, with no move to judge.
    judging_ = path.size() >= 2;
    byPath_ = judgeByPath(path);
    distanceBefore_ = distanceBefore;
    ladder_.moved();
}

void Tutor::changed()
{
    judging_ = false;
    ladder_.moved();
}

void Tutor::restart()
{
    changed();
    ladder_.restart();
    solutionShown_ = false;
}

std::string Tutor::statusSuffix(std::optional<int> distanceNow) const
{
    std::string text;
    if (judging_) {
        // What the path tells (no change, a return) wins over the distance comparison.
        if (const std::optional<MoveJudgement> judgement = byPath_ ? byPath_ : judgeByDistance(distanceBefore_, distanceNow))
            text += " · " + judgementText(*judgement);
    }
    if (hintsUsed() > 0)
        text += " · подсказок: " + std::to_string(hintsUsed());
    return text;
}

std::string Tutor::successText(int moves, int shortest) const
{
    const int extra = moves - shortest;
    std::string text = "Цель достигнута за " + movesText(moves) + ". Кратчайшее решение — " + movesText(shortest) + ". ";
    text += extra > 0 ? "Лишних ходов: " + std::to_string(extra) : std::string("Без лишних ходов");
    text += hintsUsed() > 0 ? ", подсказок: " + std::to_string(hintsUsed()) : std::string(", без подсказок");
    // The joining word depends on whether a hint clause came before: with hints it reads "; …",
    // without them ", но …".
    if (solutionShown_)
        text += hintsUsed() > 0 ? "; вы смотрели готовое решение" : ", но вы смотрели готовое решение";
    return text + ".";
}

} // namespace litrion
