#pragma once

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "Buckets.h"
#include "CoachTexts.h"
#include "SolverGoal.h"
#include "Solver.h"

// Keeps the pupil's goal and how far the current amounts are from it. Small puzzles
// are solved at once; larger ones in the background, so a move never holds up the window.
class Coach : public QObject {
    Q_OBJECT
public:
    // A search over this many states takes a millisecond or two; more is done in the background.
    static constexpr std::uint64_t DefaultSyncCells = 1 << 15;
    // The moves of a way on that are kept: enough to show and apply one, while a
    // two-vessel way can run to billions of moves.
    static constexpr std::uint64_t HeldMoves = 1 << 17;

    using Progress = litrion::SearchProgress;

    explicit Coach(QObject* parent = nullptr);
    ~Coach() override;

    void setSyncCells(std::uint64_t cells) { syncCells_ = cells; }

    const std::optional<litrion::SolverGoal>& goal() const { return goal_; }
    // `fromTask`: the task's wording asked for it, which the status line says.
    void setGoal(std::optional<litrion::SolverGoal> goal, bool fromTask = false);

    // The amounts changed: `start` is where the pupil's moves began, `moves` how many were made.
    void update(const litrion::TBuckets& current, const litrion::TBuckets& start, int moves);

    bool ready() const { return fromCurrent_.has_value(); }
    // A shortest way on from the current amounts; only when ready().
    const litrion::SolveResult& fromCurrent() const { return *fromCurrent_; }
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
    struct Job;
    void finish(std::uint64_t generation, litrion::SolveResult current, std::optional<int> shortest);
    void cancelRunning();

    std::optional<litrion::SolverGoal> goal_;
    bool goalFromTask_ = false;
    std::optional<litrion::SolveResult> fromCurrent_;
    int moves_ = 0;
    bool announced_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t syncCells_ = DefaultSyncCells;
    std::shared_ptr<Job> job_;
    QTimer progressTimer_;
    QThreadPool pool_;
};

// "1 ход", "3 хода", "6 ходов"
QString movesText(std::int64_t moves);
