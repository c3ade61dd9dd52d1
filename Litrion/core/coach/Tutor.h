#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "Amounts.h"
#include "HintLadder.h"
#include "MoveJudgement.h"
#include "Session.h"

namespace litrion {

// The coach's word on the pupil's own moves: what the last move did, hints in
// steps, and the record the success message gives. It takes the fewest moves to
// the goal as plain values, so the search may run wherever it likes and answer late.
class Tutor {
public:
    // Follows one change of the session: a move is judged, and anything else that moves
    // the amounts or the history leaves nothing to judge. Help counts for one opening of
    // a task (Session::opening()), whatever its goal: a task opened anew, even the same
    // one, starts the record afresh; a reset does not, and an undo back to an earlier
    // opening finds its record as it was.
    // `distanceBefore`: the fewest moves to the goal before the change, when known.
    void follow(const Session::Report& report, std::optional<int> distanceBefore, std::uint64_t opening);

    // A move was made, as the session reported it; `distanceBefore`: the fewest moves
    // to the goal before it, when known.
    void moved(const Session::Move& move, std::optional<int> distanceBefore);
    // The amounts changed some other way (undo, redo, a replay): nothing to judge.
    void changed();
    // The record of this opening starts again.
    void restart();

    // The words that follow the figures of the status bar, each after " · ", given
    // the fewest moves to the goal now, when known; empty when there is nothing to say.
    std::string statusSuffix(std::optional<int> distanceNow) const;

    std::string hint(const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest)
    {
        return help_.ladder.next(capacities, current, shortest);
    }
    int hintsUsed() const { return help_.ladder.used(); }
    // The whole solution was shown: help, as a hint is, counted for this opening.
    void solutionShown() { help_.solutionShown = true; }

    // "Цель достигнута за 8 ходов. Самое короткое решение — 6 ходов, у вас на 2 хода больше.
    // Вы обошлись без подсказок." After the solution was shown it says so: "… Вы взяли
    // 1 подсказку и смотрели готовое решение."
    std::string successText(int moves, int shortest) const;

private:

    bool judging_ = false;  // the last change was a move
    std::optional<MoveJudgement> byPath_;
    std::optional<int> distanceBefore_;
    struct Help {
        HintLadder ladder;
        bool solutionShown = false;
    };
    Help help_;
    std::uint64_t opening_ = 0;
    std::map<std::uint64_t, Help> earlier_;  // of the openings an undo may go back to
};

} // namespace litrion
