#include "Coach.h"

#include "Amounts.h"
#include "MovesText.h"

#include <new>

using litrion::SolveResult;
using litrion::TBuckets;

namespace {

std::uint64_t faceCells(const TBuckets& buckets)
{
    std::uint64_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = buckets[static_cast<std::size_t>(i)].MaxWater > 0
                   ? static_cast<std::uint64_t>(buckets[static_cast<std::size_t>(i)].MaxWater) + 1
                   : 1;
    return c[0] * c[1] + c[1] * c[2] + c[2] * c[0];
}

SolveResult solveFrom(const TBuckets& from, const GoalChoice& goal, const std::atomic<bool>* cancel)
{
    litrion::SolverOptions options;
    options.cancel = cancel;
    try {
        return litrion::Solver(options).solve(from, goal.solverGoal());
    } catch (const std::bad_alloc&) {
        // Runs on a worker thread too, where nothing may escape.
        SolveResult result;
        result.failure = litrion::SolverFailure{litrion::SolverReason::TooLarge,
                                                "не хватает памяти, чтобы найти решение"};
        return result;
    }
}

bool goalMet(const SolveResult& result)
{
    return result.solved() && result.ops.empty();
}

} // namespace

QString movesText(int moves)
{
    return QString::fromStdString(litrion::movesText(moves));
}

Coach::Coach(QObject* parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
}

Coach::~Coach()
{
    cancelRunning();
    pool_.waitForDone();
}

void Coach::cancelRunning()
{
    if (cancel_)
        cancel_->store(true);
    cancel_.reset();
}

bool Coach::goalFits(const GoalChoice& goal, const TBuckets& buckets)
{
    if (goal.vessel != GoalChoice::AnyVessel)
        return goal.amount <= buckets[static_cast<std::size_t>(goal.vessel)].MaxWater;
    for (const litrion::TBucket& bucket : buckets)
        if (goal.amount <= bucket.MaxWater)
            return true;
    return false;
}

void Coach::setGoal(std::optional<GoalChoice> goal)
{
    goal_ = goal;
    announced_ = false;
    fromCurrent_.reset();
    cancelRunning();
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
    const GoalChoice goal = *goal_;
    const bool wantShortest = !announced_ && moves > 0;
    if (faceCells(current) <= syncCells_) {
        SolveResult result = solveFrom(current, goal, nullptr);
        std::optional<int> shortest;
        if (wantShortest && goalMet(result))
            shortest = static_cast<int>(solveFrom(start, goal, nullptr).ops.size());
        finish(generation, std::move(result), shortest);
        return;
    }
    emit changed();  // shows that the answer is on its way
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    pool_.start([this, generation, current, start, goal, wantShortest, cancel] {
        SolveResult result = solveFrom(current, goal, cancel.get());
        std::optional<int> shortest;
        if (wantShortest && goalMet(result))
            shortest = static_cast<int>(solveFrom(start, goal, cancel.get()).ops.size());
        if (cancel->load())
            return;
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
    fromCurrent_ = std::move(current);
    emit changed();
    if (reached && shortest && !announced_) {
        announced_ = true;
        emit goalReached(moves_, *shortest);
    }
}

SolveResult Coach::solveNow(const TBuckets& from) const
{
    return goal_ ? solveFrom(from, *goal_, nullptr) : SolveResult{};
}

QString Coach::statusText() const
{
    if (!goal_)
        return {};
    QString text = QStringLiteral("Цель: %1 · ходов: %2 · ").arg(goal_->describe()).arg(moves_);
    if (!fromCurrent_)
        return text + QStringLiteral("до цели не меньше …");
    if (!fromCurrent_->solved())
        return text + QStringLiteral("недостижима: ") + QString::fromStdString(fromCurrent_->failure->message);
    if (fromCurrent_->ops.empty())
        return text + QStringLiteral("цель достигнута");
    return text + QStringLiteral("до цели не меньше %1").arg(fromCurrent_->ops.size());
}
