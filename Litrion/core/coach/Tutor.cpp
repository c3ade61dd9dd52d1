/*
 * Keeps the coach's record for one pupil across task openings. follow swaps the help (the hint
 * ladder and the solution flag) kept for each opening, then judges a reported move or marks any
 * other change as not to be judged. statusSuffix and successText read that state to build their
 * texts.
 */
#include "Tutor.h"

#include "CountWords.h"

namespace litrion {

void Tutor::follow(const Session::Report& report, std::optional<int> distanceBefore, std::uint64_t opening)
{
    if (opening != opening_) {
        // The outgoing opening's help is parked so that an undo back to it finds it. The incoming
        // opening's help is taken out and erased, or starts empty for an opening never seen.
        earlier_[opening_] = std::move(help_);
        const auto found = earlier_.find(opening);
        help_ = found != earlier_.end() ? std::move(found->second) : Help{};
        if (found != earlier_.end())
            earlier_.erase(found);
        opening_ = opening;
    }
    if (report.move)
        moved(*report.move, distanceBefore);
    else if (report.changes & (Session::AmountsChanged | Session::HistoryChanged | Session::PuzzleChanged))
        changed();
}

void Tutor::moved(const Session::Move& move, std::optional<int> distanceBefore)
{
    judging_ = true;
    // The session already reports how many moves ago the pupil held the new state, so no path scan
    // is needed here.
    byPath_ = judgeByVisit(move.before, move.after, move.movesAgo);
    distanceBefore_ = distanceBefore;
    help_.ladder.moved();
}

void Tutor::changed()
{
    judging_ = false;
    help_.ladder.moved();
}

void Tutor::restart()
{
    changed();
    help_ = Help{};
}

std::string Tutor::statusSuffix(std::optional<int> distanceNow) const
{
    std::string text;
    // A move that reaches the goal needs no word beside "цель достигнута".
    if (judging_ && distanceNow != 0) {
        if (const std::optional<MoveJudgement> judgement = judgeMove(byPath_, distanceBefore_, distanceNow))
            text += " · " + judgementText(*judgement);
    }
    if (hintsUsed() > 0)
        text += " · подсказок: " + std::to_string(hintsUsed());
    return text;
}

std::string Tutor::successText(int moves, int shortest) const
{
    const int extra = moves - shortest;
    std::string text = "Цель достигнута за " + movesText(moves);
    // A worked case: 8 moves against a shortest of 6 gives extra 2 and the sentence about 2 more
    // moves. An extra of 0 praises the shortest solution.
    text += extra > 0 ? ". Самое короткое решение — " + movesText(shortest) + ", у вас на " + movesText(extra) + " больше."
                      : std::string(" — это самое короткое решение!");
    const int hints = hintsUsed();
    // Looking at the whole solution is help too, and the pupil should hear it counted.
    if (hints == 0)
        return text + (help_.solutionShown ? " Подсказок вы не брали, но смотрели готовое решение." : " Вы обошлись без подсказок.");
    return text + " Вы взяли " + std::to_string(hints) + " "
        + std::string(pluralForm(hints, "подсказку", "подсказки", "подсказок"))
        + (help_.solutionShown ? " и смотрели готовое решение." : ".");
}

} // namespace litrion
