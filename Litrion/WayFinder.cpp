#include "WayFinder.h"

#include "Amounts.h"
#include "Bytes.h"
#include "CoachTexts.h"
#include "CountWords.h"

using litrion::FewestMoves;
using litrion::GoalField;
using litrion::SolveResult;
using litrion::TBuckets;

// What a search beyond the field finds: the way on, and the fewest moves from the
// start when the way on is already at its end.
struct WayFinder::Answer {
    litrion::SolutionStream current;
    std::optional<int> shortest;
};

namespace {

const char* const OutOfMemoryText = "не хватило памяти, чтобы найти решение";

bool goalMet(const FewestMoves& fewest)
{
    return fewest.solved() && fewest.moves == 0;
}

} // namespace

QString movesText(std::int64_t moves)
{
    return fromBytes(litrion::movesText(moves));
}

WayFinder::WayFinder(const litrion::Session& session, QObject* parent)
    : QObject(parent)
    , session_(session)
    , fieldRequest_(QString::fromUtf8(OutOfMemoryText))
    , moveRequest_(QString::fromUtf8(OutOfMemoryText))
{
    for (LatestRequest* request : {&fieldRequest_, &moveRequest_}) {
        connect(request, &LatestRequest::progressed, this, &WayFinder::changed);
        connect(request, &LatestRequest::failed, this, &WayFinder::outOfMemory);
    }
}

WayFinder::~WayFinder() = default;

void WayFinder::dropWork()
{
    fieldRequest_.cancel();
    moveRequest_.cancel();
    fieldOnItsWay_.reset();
}

const std::optional<litrion::SolverGoal>& WayFinder::goal() const
{
    return session_.goal();
}

litrion::FewestToGoal WayFinder::fewestToGoal() const
{
    return litrion::FewestToGoal(start_, *goal(), limits_);
}

void WayFinder::goalChanged()
{
    announced_ = false;
    fewest_.reset();
    fromCurrent_.reset();
    way_.reset();
    // The old goal's field is of no more use, and a field can take hundreds of megabytes.
    field_.reset();
    dropWork();
    emit changed();
}

bool WayFinder::fieldCovers(const std::shared_ptr<const GoalField>& field) const
{
    return field && goal() && field->covers(current_, *goal()) && field->covers(start_, *goal());
}

void WayFinder::update(const TBuckets& current, const TBuckets& start, int moves)
{
    current_ = current;
    start_ = start;
    moves_ = moves;
    if (moves == 0)
        announced_ = false;
    moveRequest_.cancel();
    fewest_.reset();
    fromCurrent_.reset();
    way_.reset();
    if (!goal()) {
        emit changed();
        return;
    }
    if (fieldCovers(field_)) {
        answerFromField();
        return;
    }
    field_.reset();
    if (fieldRequest_.running() && fieldCovers(fieldOnItsWay_)) {
        searchNear();  // the field on its way answers this move too, a near goal sooner
        emit changed();
        return;
    }
    dropWork();
    if (fewestToGoal().byField())
        buildField();
    else
        searchEveryMove();
}

void WayFinder::buildField()
{
    std::shared_ptr<GoalField> field = fewestToGoal().newField();
    auto work = [field](LatestRequest::Ticket& ticket) -> std::shared_ptr<const GoalField> {
        if (!field->build(&ticket.cancel, &ticket.done))
            return nullptr;
        return field;
    };
    auto deliver = [this](std::shared_ptr<const GoalField> built) { fieldBuilt(std::move(built)); };
    const std::uint64_t cells = GoalField::cellsOf(start_);
    if (cells <= syncCells_) {
        fieldRequest_.runHere(work, deliver);
        return;
    }
    fieldOnItsWay_ = field;
    fieldRequest_.start(work, deliver, cells);
    searchNear();
    emit changed();  // shows that the answer is on its way
}

void WayFinder::fieldBuilt(std::shared_ptr<const GoalField> field)
{
    fieldOnItsWay_.reset();
    field_ = std::move(field);
    if (!fieldCovers(field_))
        return;
    // The field replaces what a search beside it found: the same way on, and the
    // fewest moves from the start that such a search may not have reached.
    moveRequest_.cancel();
    fromCurrent_.reset();
    answerFromField();
}

void WayFinder::answerFromField()
{
    FewestMoves now = field_->fewest(current_);
    std::optional<int> shortest;
    if (goalMet(now) && !announced_ && moves_ > 0)
        shortest = field_->fewest(start_).movesSaturated();
    settle(std::move(now), shortest);
}

// Beyond the field, every move starts a search of its own, and a newer move drops it.
void WayFinder::searchEveryMove()
{
    const litrion::FewestToGoal ways = fewestToGoal();
    const TBuckets current = current_;
    const TBuckets start = start_;
    const bool wantShortest = !announced_ && moves_ > 0;
    // Solutions can be millions of moves long: they travel in a shared_ptr. A stream, not
    // the moves: after each move only their number is shown.
    auto work = [=](LatestRequest::Ticket& ticket) {
        auto answer = std::make_shared<Answer>(Answer{ways.search(current, &ticket.cancel, &ticket.done), std::nullopt});
        if (wantShortest && goalMet(FewestMoves::of(answer->current)))
            answer->shortest = FewestMoves::of(ways.search(start, &ticket.cancel, &ticket.done)).movesSaturated();
        return std::shared_ptr<const Answer>(std::move(answer));
    };
    auto deliver = [this](std::shared_ptr<const Answer> answer) {
        way_ = answer;
        settle(FewestMoves::of(answer->current), answer->shortest);
    };
    std::uint64_t atMost = litrion::Solver::statesAtMost(current);
    // Two vessels' arithmetic visits no state, but a search by the task's rules visits them.
    if (goal()->needsPlainSearch())
        atMost = std::max(atMost, GoalField::cellsOf(current));
    if (atMost <= syncCells_) {
        moveRequest_.runHere(work, deliver);
        return;
    }
    moveRequest_.start(work, deliver, atMost);
    emit changed();  // shows that the answer is on its way
}

// Beside the field: a goal a few moves from the current amounts is found long before
// the field is whole. A search that spends its memory first leaves the answer to it.
void WayFinder::searchNear()
{
    const litrion::FewestToGoal ways = fewestToGoal();
    if (ways.limits().nearBytes == 0)
        return;
    const TBuckets current = current_;
    const TBuckets start = start_;
    const bool wantShortest = !announced_ && moves_ > 0;
    auto work = [=](LatestRequest::Ticket& ticket) -> std::shared_ptr<const Answer> {
        std::optional<litrion::SolutionStream> way = ways.near(current, &ticket.cancel);
        if (!way)
            return nullptr;
        auto answer = std::make_shared<Answer>(Answer{*std::move(way), std::nullopt});
        if (wantShortest && goalMet(FewestMoves::of(answer->current)))
            if (const auto fromStart = ways.near(start, &ticket.cancel); fromStart && fromStart->solved())
                answer->shortest = FewestMoves::of(*fromStart).movesSaturated();
        return answer;
    };
    auto deliver = [this](std::shared_ptr<const Answer> answer) {
        if (!answer)
            return;
        way_ = answer;
        settle(FewestMoves::of(answer->current), answer->shortest);
    };
    moveRequest_.start(work, deliver);
}

void WayFinder::outOfMemory(const QString& text)
{
    fieldOnItsWay_.reset();
    settle({0, litrion::SolverFailure{litrion::SolverReason::TooLarge, text.toStdString()}}, std::nullopt);
}

void WayFinder::settle(FewestMoves fewest, std::optional<int> shortest)
{
    const bool reached = goalMet(fewest);
    fewest_ = std::move(fewest);
    emit changed();
    if (reached && shortest && !announced_) {
        announced_ = true;
        emit goalReached(moves_, *shortest);
    }
}

const SolveResult& WayFinder::fromCurrent() const
{
    // Read from the field only when asked: a hint or the solution, not every move.
    if (!fromCurrent_ && fieldCovers(field_))
        fromCurrent_ = field_->solve(current_);
    else if (!fromCurrent_ && way_)
        fromCurrent_ = SolveResult::of(way_->current, HeldMoves);
    else if (!fromCurrent_)
        fromCurrent_ = SolveResult{{}, fewest_->failure};
    return *fromCurrent_;
}

std::optional<WayFinder::Progress> WayFinder::progress() const
{
    // Beside a field the search for a near goal is short: the field's progress is what tells.
    const LatestRequest& running = fieldRequest_.running() ? fieldRequest_ : moveRequest_;
    const std::optional<LatestRequest::Progress> progress = running.progress();
    if (!progress)
        return std::nullopt;
    return Progress{progress->done, progress->total};
}

QString WayFinder::searchingText() const
{
    return fromBytes(litrion::searchingText(progress()));
}

QString WayFinder::failureText(const litrion::SolverFailure& failure)
{
    return fromBytes(litrion::failureText(failure));
}

QString WayFinder::statusText(const litrion::Amounts& capacities) const
{
    if (!goal())
        return {};
    const FewestMoves* known = fewest_ ? &*fewest_ : nullptr;
    return fromBytes(litrion::coachStatus(*goal(), capacities, session_.goalFromTask(), moves_, known, progress()));
}
