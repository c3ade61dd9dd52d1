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

// The verdict on a move: what the path tells of it (`byPath`, from judgeByPath or
// judgeByVisit) when it tells anything, else closer or not. The distances are the
// fewest moves to the goal before and after the move, when known: a search in the
// background may not have answered yet, and without both figures a move that
// changed something new gets no verdict.
std::optional<MoveJudgement> judgeMove(std::optional<MoveJudgement> byPath, std::optional<int> distanceBefore,
                                       std::optional<int> distanceAfter);

// "ближе к цели", "здесь вы уже были 3 хода назад", ...
std::string judgementText(const MoveJudgement& judgement);

} // namespace litrion
