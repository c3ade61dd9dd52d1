/*
 * Keeps the pupil's goal and the latest search result from the current amounts. Each update
 * cancels any running job, raises generation_, and either solves at once or queues the search on a
 * one-thread pool. Small searches are those whose statesAtMost is within syncCells_. A result
 * reaches finish only while its generation is still current. While a job runs, the timer emits
 * changed every 250 ms so the status can show its state count. goalReached is emitted at most once
 * until the moves drop back to zero or the goal is set again.
 */
#include "Coach.h"

#include "Amounts.h"
#include "Bytes.h"
#include "CoachTexts.h"
#include "MovesText.h"

#include <new>

using litrion::SolveResult;
using litrion::TBuckets;

// A background search: the window cancels it and reads its progress.
struct Coach::Job {
    std::atomic<bool> cancel{false};
    // Raised by the solver through options.progress, and read by progress() for the status line.
    std::atomic<std::uint64_t> states{0};
    // The upper bound reported beside the count.
    std::uint64_t atMost = 0;
};

namespace {

// How often the status shows a running search's progress.
constexpr int ProgressIntervalMs = 250;

SolveResult solveFrom(const TBuckets& from, const litrion::SolverGoal& goal, const std::atomic<bool>* cancel = nullptr,
    std::atomic<std::uint64_t>* progress = nullptr)
{
    litrion::SolverOptions options;
    options.cancel = cancel;
    options.progress = progress;
    options.heldMoves = Coach::HeldMoves;
    try {
        return litrion::Solver(options).solve(from, goal);
    } catch (const std::bad_alloc&) {
        // Runs on a worker thread too, where nothing may escape.
        SolveResult result;
        result.failure = litrion::SolverFailure{litrion::SolverReason::TooLarge,
                                                "не хватило памяти, чтобы найти решение"};
        return result;
    }
}

bool goalMet(const SolveResult& result)
{
    // Solved with zero moves left means the current amounts already meet the goal.
    return result.solved() && result.moves() == 0;
}

} // namespace

QString movesText(std::int64_t moves)
{
    return fromBytes(litrion::movesText(moves));
}

Coach::Coach(QObject* parent) : QObject(parent)
{
    // One thread: a new job waits until a cancelled one notices its flag and stops.
    pool_.setMaxThreadCount(1);
    progressTimer_.setInterval(ProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, &Coach::changed);
}

Coach::~Coach()
{
    cancelRunning();
    // Workers capture this, so they must end before the object does.
    pool_.waitForDone();
}

void Coach::cancelRunning()
{
    // Only the flag is set; the worker holds its own shared_ptr, so the Job outlives this reset.
    if (job_)
        job_->cancel.store(true);
    job_.reset();
    progressTimer_.stop();
}

void Coach::setGoal(std::optional<litrion::SolverGoal> goal, bool fromTask)
{
    goal_ = goal;
    goalFromTask_ = fromTask;
    announced_ = false;
    fromCurrent_.reset();
    cancelRunning();
    // Any result already queued for finish now carries an old generation and is dropped.
    ++generation_;
    emit changed();
}

void Coach::update(const TBuckets& current, const TBuckets& start, int moves)
{
    moves_ = moves;
    if (moves == 0)
        announced_ = false;
    cancelRunning();
    const std::uint64_t generation = ++generation_;
    fromCurrent_.reset();
    if (!goal_) {
        emit changed();
        return;
    }
    const litrion::SolverGoal goal = *goal_;
    // The shortest way from the start is searched for only on the first arrival after some moves.
    const bool wantShortest = !announced_ && moves > 0;
    const std::uint64_t atMost = litrion::Solver::statesAtMost(current);
    // For example, at most 32768 states (the default) are solved on this thread.
    if (atMost <= syncCells_) {
        SolveResult result = solveFrom(current, goal);
        std::optional<int> shortest;
        if (wantShortest && goalMet(result))
            shortest = solveFrom(start, goal).movesSaturated();
        finish(generation, std::move(result), shortest);
        return;
    }
    auto job = std::make_shared<Job>();
    job->atMost = atMost;
    job_ = job;
    progressTimer_.start();
    emit changed();  // shows that the answer is on its way
    pool_.start([this, generation, current, start, goal, wantShortest, job] {
        SolveResult result = solveFrom(current, goal, &job->cancel, &job->states);
        std::optional<int> shortest;
        if (wantShortest && goalMet(result))
            shortest = solveFrom(start, goal, &job->cancel, &job->states).movesSaturated();
        // A cancelled job posts nothing, because its result may be partial.
        if (job->cancel.load())
            return;
        // Queued, so finish runs on the Coach's own thread.
        QMetaObject::invokeMethod(this, [this, generation, result = std::move(result), shortest]() mutable {
            finish(generation, std::move(result), shortest);
        }, Qt::QueuedConnection);
    });
}

void Coach::finish(std::uint64_t generation, SolveResult current, std::optional<int> shortest)
{
    if (generation != generation_)
        return;  // the amounts have changed since
    const bool reached = goalMet(current);
    job_.reset();
    progressTimer_.stop();
    fromCurrent_ = std::move(current);
    emit changed();
    if (reached && shortest && !announced_) {
        announced_ = true;
        emit goalReached(moves_, *shortest);
    }
}

std::optional<Coach::Progress> Coach::progress() const
{
    if (!job_)
        return std::nullopt;
    // Relaxed is enough, since the count is only shown.
    return Progress{job_->states.load(std::memory_order_relaxed), job_->atMost};
}

QString Coach::searchingText() const
{
    return fromBytes(litrion::searchingText(progress()));
}

QString Coach::failureText(const litrion::SolverFailure& failure)
{
    return fromBytes(litrion::failureText(failure));
}

QString Coach::statusText(const litrion::Amounts& capacities) const
{
    if (!goal_)
        return {};
    const SolveResult* known = fromCurrent_ ? &*fromCurrent_ : nullptr;
    return fromBytes(litrion::coachStatus(*goal_, capacities, goalFromTask_, moves_, known, progress()));
}
