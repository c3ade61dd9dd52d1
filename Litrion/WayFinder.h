#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "Buckets.h"
#include "CoachTexts.h"
#include "FewestToGoal.h"
#include "GoalField.h"
#include "LatestRequest.h"
#include "SolverGoal.h"
#include "Session.h"
#include "Solver.h"

// How far the current amounts are from the session's goal, and a shortest way on, as
// litrion::FewestToGoal decides it for the teacher's report too: this finder only runs
// its searches beside the window. A field of every state is built once in the
// background and answers every later move by looking it up; small puzzles have theirs
// at once, and while a field is built a goal a few moves away is found by a small
// search from the current amounts beside it. Vessels too large for a field are
// searched after each move, in the background too, so a move never holds up the window.
class WayFinder : public QObject {
    Q_OBJECT
public:
    // A search of what can be answered at once is done here; more in the background.
    static constexpr std::uint64_t DefaultSyncCells = litrion::FewestToGoal::AtOnce.fieldCells;
    // The moves of a way on that are kept: enough to show and apply one, while a
    // two-vessel way can run to billions of moves.
    static constexpr std::uint64_t HeldMoves = 1 << 17;

    using Progress = litrion::SearchProgress;

    // The goal is the session's: the finder reads it there and keeps no copy.
    explicit WayFinder(const litrion::Session& session, QObject* parent = nullptr);
    ~WayFinder() override;

    void setSyncCells(std::uint64_t cells) { syncCells_ = cells; }
    // The largest field the coach builds; beyond it every move is searched anew.
    void setFieldCells(std::uint64_t cells) { limits_.fieldCells = cells; }
    // The memory a search beyond the field may take before it gives up.
    void setSparseBytes(std::uint64_t bytes) { limits_.sparseBytes = bytes; }
    // The memory of the search for a near goal beside the field; 0: none.
    void setNearBytes(std::uint64_t bytes) { limits_.nearBytes = bytes; }

    // The session's goal changed: what was found for the old one is dropped.
    void goalChanged();

    // The amounts changed: `start` is where the pupil's moves began, `moves` how many were made.
    void update(const litrion::TBuckets& current, const litrion::TBuckets& start, int moves);

    bool ready() const { return fewest_.has_value(); }
    // The fewest moves on from the current amounts, or why there is no way; only when ready().
    const litrion::FewestMoves& fewest() const { return *fewest_; }
    // A shortest way on from the current amounts; only when ready().
    const litrion::SolveResult& fromCurrent() const;
    // While the answer is on its way.
    std::optional<Progress> progress() const;

    // The status line for a task with vessels of these capacities.
    QString statusText(const litrion::Amounts& capacities) const;
    // Why there is no way on, as a message to the pupil.
    static QString failureText(const litrion::SolverFailure& failure);
    // "Решение ещё ищется.", with the progress when it is known.
    QString searchingText() const;

signals:
    void changed();
    // The goal was reached in `moves` moves; `shortest` is the fewest possible from the start.
    void goalReached(int moves, int shortest);

private:
    struct Answer;
    bool fieldCovers(const std::shared_ptr<const litrion::GoalField>& field) const;
    void buildField();
    void fieldBuilt(std::shared_ptr<const litrion::GoalField> field);
    void answerFromField();
    void searchEveryMove();
    void searchNear();
    void settle(litrion::FewestMoves fewest, std::optional<int> shortest);
    void outOfMemory(const QString& text);
    void dropWork();

    const std::optional<litrion::SolverGoal>& goal() const;
    // What decides the moves still needed from the pupil's start toward the goal.
    litrion::FewestToGoal fewestToGoal() const;

    const litrion::Session& session_;
    litrion::TBuckets current_{};
    litrion::TBuckets start_{};
    std::optional<litrion::FewestMoves> fewest_;
    mutable std::optional<litrion::SolveResult> fromCurrent_;
    // Beyond the field: the way on as the search found it, its moves taken out when asked.
    std::shared_ptr<const Answer> way_;
    int moves_ = 0;
    bool announced_ = false;
    std::uint64_t syncCells_ = DefaultSyncCells;
    litrion::FewestToGoal::Limits limits_;
    std::shared_ptr<const litrion::GoalField> field_;
    std::shared_ptr<const litrion::GoalField> fieldOnItsWay_;
    // Last, so that they stop their workers before anything the answers go to is gone.
    LatestRequest fieldRequest_;
    // The search from the current amounts: beyond the field, or for a near goal beside it.
    LatestRequest moveRequest_;
};

// "1 ход", "3 хода", "6 ходов"
QString movesText(std::int64_t moves);
