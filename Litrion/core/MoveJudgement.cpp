/*
 * Judges a pupil's latest move and turns the verdict into a Russian phrase. It uses the path of
 * states so far and the distances to the goal before and after the move. Verdicts from the path, a
 * move that changed nothing or a return to an earlier state, take precedence over verdicts from
 * distance.
 */
#include "MoveJudgement.h"

#include "MovesText.h"

namespace litrion {

std::optional<MoveJudgement> judgeByPath(std::span<const Amounts> path)
{
    if (path.size() < 2)
        return std::nullopt;
    const std::size_t last = path.size() - 1;
    // The last two states being equal means the move changed nothing.
    if (path[last] == path[last - 1])
        return MoveJudgement{MoveJudgement::NothingChanged};
    // The latest visit is the one the pupil remembers.
    for (std::size_t i = last - 1; i-- > 0;)
        if (path[i] == path[last])
            return MoveJudgement{MoveJudgement::Returned, static_cast<int>(last - i)};
    return std::nullopt;
}

std::optional<MoveJudgement> judgeByDistance(std::optional<int> distanceBefore, std::optional<int> distanceAfter)
{
    if (!distanceBefore || !distanceAfter)
        return std::nullopt;
    // Equal distances count as not closer.
    return MoveJudgement{*distanceAfter < *distanceBefore ? MoveJudgement::Closer : MoveJudgement::NotCloser};
}

std::optional<MoveJudgement> judgeMove(std::span<const Amounts> path, std::optional<int> distanceBefore,
                                       std::optional<int> distanceAfter)
{
    // Fewer than two states means no move has been made yet.
    if (path.size() < 2)
        return std::nullopt;
    if (std::optional<MoveJudgement> judgement = judgeByPath(path))
        return judgement;
    return judgeByDistance(distanceBefore, distanceAfter);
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
    // Gives an empty string for any effect outside the four cases.
    return {};
}

} // namespace litrion
