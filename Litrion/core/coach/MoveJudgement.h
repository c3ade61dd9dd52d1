#pragma once

#include <optional>
#include <span>
#include <string>

#include "Amounts.h"

namespace litrion {

// What one move did for a pupil working towards a goal.
struct MoveJudgement {
    enum Effect { Closer, NotCloser, NothingChanged, Returned };

    Effect effect;
    int movesAgo = 0;  // Returned: how many moves back the pupil was here last

    bool operator==(const MoveJudgement&) const = default;
};

// What the path alone tells of its last move: that it changed nothing, or led back
// to a state passed before.
std::optional<MoveJudgement> judgeByPath(std::span<const Amounts> path);
// The same for a move from `before` to `after`, the pupil having last held `after`
// `movesAgo` moves before the move ended (0: never on this path).
std::optional<MoveJudgement> judgeByVisit(const Amounts& before, const Amounts& after, int movesAgo);

// Closer or not, from the fewest moves to the goal before and after a move.
std::optional<MoveJudgement> judgeByDistance(std::optional<int> distanceBefore, std::optional<int> distanceAfter);

// Judges the last move of `path`, the amounts since the puzzle's start with
// path[i] after i moves. The distances are the fewest moves to the goal before and
// after the move, when known: a search in the background may not have answered
// yet, and without both figures a move that changed something new gets no verdict.
// A move that changed nothing, or led back to a state passed before, is judged
// from the path alone.
std::optional<MoveJudgement> judgeMove(std::span<const Amounts> path, std::optional<int> distanceBefore,
                                       std::optional<int> distanceAfter);

// "ближе к цели", "здесь вы уже были 3 хода назад", ...
std::string judgementText(const MoveJudgement& judgement);

} // namespace litrion
