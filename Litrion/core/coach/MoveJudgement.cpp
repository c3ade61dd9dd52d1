/*
 * Judges a pupil's last move: first by what the path shows (no change, or a return to an earlier
 * state), and failing that by comparing the fewest moves to the goal before and after the move.
 */
#include "MoveJudgement.h"

#include "CountWords.h"

namespace litrion {

std::optional<MoveJudgement> judgeByPath(std::span<const Amounts> path)
{
    if (path.size() < 2)
        return std::nullopt;
    const std::size_t last = path.size() - 1;
    // The latest visit is the one the pupil remembers.
    std::size_t i = last;
    // Scans back from the state before the last for the latest equal one. For the path {s0, s1,
    // s0} it stops at i = 0, giving movesAgo 2. With no match, i-- wraps past 0, so i < last fails
    // and movesAgo is 0.
    while (i-- > 0 && !(path[i] == path[last])) {
    }
    return judgeByVisit(path[last - 1], path[last], i < last ? static_cast<int>(last - i) : 0);
}

std::optional<MoveJudgement> judgeByVisit(const Amounts& before, const Amounts& after, int movesAgo)
{
    // An unchanged state also matches path[last - 1] in the scan, so it is checked first and named
    // as no change rather than a return 1 move ago.
    if (after == before)
        return MoveJudgement{MoveJudgement::NothingChanged};
    if (movesAgo > 0)
        return MoveJudgement{MoveJudgement::Returned, movesAgo};
    return std::nullopt;
}

std::optional<MoveJudgement> judgeByDistance(std::optional<int> distanceBefore, std::optional<int> distanceAfter)
{
    if (!distanceBefore || !distanceAfter)
        return std::nullopt;
    // Equal distances count as not closer.
    return MoveJudgement{*distanceAfter < *distanceBefore ? MoveJudgement::Closer : MoveJudgement::NotCloser};
}

std::optional<MoveJudgement> judgeMove(std::optional<MoveJudgement> byPath, std::optional<int> distanceBefore,
                                       std::optional<int> distanceAfter)
{
    return byPath ? byPath : judgeByDistance(distanceBefore, distanceAfter);
}

std::string judgementText(const MoveJudgement& judgement)
{
    switch (judgement.effect) {
    case MoveJudgement::Closer:
        return "ближе к цели";
    case MoveJudgement::NotCloser:
        return "не ближе к цели";
    case MoveJudgement::NothingChanged:
        return "ход ничего не изменил";
    case MoveJudgement::Returned:
        return "здесь вы уже были " + movesText(judgement.movesAgo) + " назад";
    }
    return {};
}

} // namespace litrion
