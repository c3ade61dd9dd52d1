/*
 * Ties the command list, the current Position, the undo and redo histories and the visit table
 * into one session. A move goes through advance, which applies one operation to a copy of the
 * Position and builds a Step holding its undo note and the earlier visit. moveTo then compares the
 * old and new Position to set change bits and stores the new one. Changes that swap the whole
 * position go in as WholeChanges behind a Whole marker step, so undo can bring back positions,
 * lines, goal and visit tables together. Memory is reserved before anything visible changes, and
 * the listener hears each operation once through notify.
 */
#include "Session.h"

#include <algorithm>
#include <iterator>

#include "FaceIndex.h"
#include "CommandRefusal.h"
#include "GoalAdvice.h"
#include "ReplayPlan.h"
#include "TaskReading.h"

namespace litrion {

namespace {

// Sets `bit` in `changes` when the two values differ.
template <typename T>
void compare(const T& a, const T& b, unsigned bit, unsigned& changes)
{
    // Only operator== is needed for the compared types.
    if (!(a == b))
        changes |= bit;
}

// Room for one more, made before a change so that keeping it cannot fail halfway.
template <typename T>
void roomForOne(std::vector<T>& items)
{
    // The +1 lets an empty capacity of zero grow to one.
    if (items.size() == items.capacity())
        items.reserve(items.capacity() * 2 + 1);
}

} // namespace

Session::Session()
{
    pos_.buckets = DefaultPuzzle();
    pos_.start = pos_.buckets;
    pos_.task = std::make_shared<const Task>();
    // The route starts at row 0, with the default puzzle's amounts as its origin after 0 moves.
    restartRoute(pos_, 0);
    visits_.restart(pos_.origin);
}

LineStore Session::routeLines() const
{
    LineStore route;
    auto line = lines_.lines().from(static_cast<std::size_t>(routeBegin()));
    for (int row = routeBegin(); row < routeEnd(); ++row, ++line)
        route.push_back(*line);
    return route;
}

std::vector<Amounts> Session::path() const
{
    std::vector<Amounts> states{amounts()};
    TBuckets at = pos_.buckets;
    // Walks back from the newest step, undoing each one on a copy, until a Whole step marks where
    // the route began. The states are gathered newest first and then reversed; three moves give
    // four states.
    for (auto step = done_.steps.rbegin(); step != done_.steps.rend() && !(step->flags & Step::Whole); ++step) {
        undoOperation(at, step->op, step->note);
        states.push_back(waterOf(at));
    }
    std::reverse(states.begin(), states.end());
    return states;
}

void Session::History::clear()
{
    steps.clear();
    wholes.clear();
}

Session::Step Session::advance(Position& at, Operation op, std::uint8_t flags)
{
    // The row of the line this move belongs to. The route starts at routeBegin, so after m moves
    // the next line is routeBegin + m.
    const int row = at.routeBegin + at.moves;
    if (at.replayNext >= 0)
        flags |= Step::InReplay;
    // The undo note is taken before applying, because it depends on the amounts before the move.
    Step step{undoNote(at.buckets, op), at.selected, -1, op, flags};
    applyOperation(at.buckets, op);
    ++at.moves;
    at.selected = row;
    // The replay moves on to the next row only for a move that was not pressed and only while
    // lines remain. For example, with five lines a move on row 4 sets replayNext to -1.
    at.replayNext = (flags & Step::Pressed) != 0 || row + 1 >= lines_.count() ? -1 : row + 1;
    if (keepHistory_)
        step.lastVisit = visits_.arrive(waterOf(at.buckets), at.moves);
    return step;
}

void Session::keep(const Step& step)
{
    if (!keepHistory_)
        return;
    done_.steps.push_back(step);
    // Any newly kept step makes the redo steps meaningless.
    undone_.clear();
}

void Session::makeMove(Step& step, Report& report)
{
    const Amounts before = amounts();
    // The work is done on a copy, so pos_ changes only in moveTo at the end.
    Position at = pos_;
    // The line goes in before anything else changes, so running out of memory changes nothing.
    if (step.flags & Step::Pressed) {
        lines_.insert(routeEnd(), commandText(step.op));
        report.changes |= LinesChanged | SelectionChanged;
    }
    // Only the Pressed flag is passed in, because advance adds InReplay itself from replayNext.
    step = advance(at, step.op, step.flags & Step::Pressed);
    // For example, lastVisit 2 with at.moves 5 means the state was seen 3 moves ago; a new state
    // gives 0.
    const int movesAgo = step.lastVisit >= 0 ? at.moves - step.lastVisit : 0;
    report.move = Move{step.op, before, waterOf(at.buckets), !(step.flags & Step::Pressed), movesAgo};
    report.changes |= HistoryChanged;
    moveTo(at, report);
}

void Session::takeBack(const Step& step, Report& report)
{
    Position at = pos_;
    const Amounts after = amounts();
    // Reverses advance: the move is undone with its note and the count drops by one. The selection
    // before the move comes back, and so does replayNext when the step was made during a replay.
    undoOperation(at.buckets, step.op, step.note);
    --at.moves;
    const int row = at.routeBegin + at.moves;
    at.replayNext = (step.flags & Step::InReplay) != 0 ? row : -1;
    at.selected = step.selectedBefore;
    // leave restores the earlier index, or removes the entry when the state was new.
    visits_.leave(after, step.lastVisit);
    // A pressed move inserted its line at this row, so taking it back removes that line.
    if (step.flags & Step::Pressed) {
        lines_.remove(row);
        report.changes |= LinesChanged | SelectionChanged;
    }
    moveTo(at, report);
}

std::string_view Session::refusalOf(Operation op) const
{
    return refusalReason(pos_.buckets, op, rules());
}

Session::PressResult Session::press(Operation op)
{
    // A refused move changes nothing and returns the default PressResult.
    if (!refusalOf(op).empty())
        return {};
    // Records whether a replay was running, and its next row, before the pressed move ends it.
    const PressResult result{true, replaying(), pos_.replayNext};
    // Reserving before makeMove means keep cannot fail after the line has gone in.
    reserveSteps(1);
    Step step{0, -1, -1, op, Step::Pressed};
    Report report;
    makeMove(step, report);
    keep(step);
    notify(report);
    return result;
}

void Session::reserveSteps(std::size_t moves)
{
    if (!keepHistory_)
        return;
    std::vector<Step>& steps = done_.steps;
    if (steps.size() + moves > steps.capacity())
        steps.reserve(std::max(steps.size() + moves, steps.capacity() * 2));
    // A route meets no more new states than the puzzle has: after its first move every
    // state lies on the surface of the box, and only the start may lie inside it. A long
    // replay that goes round a few states keeps a small table.
    const std::uint64_t states = FaceIndex::cellCount(capacities()) + 1;
    // For example, a million-move replay in a puzzle of 50 face cells reserves only 51 entries.
    visits_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(moves, states)));
}

void Session::runMoves(std::span<const Operation> ops, std::uint8_t flags, Report& report)
{
    Position at = pos_;
    const Amounts before = amounts();
    // A new route version makes RoutePath copy the path whole rather than follow it one step at a
    // time.
    ++routeVersion_;
    Step last;
    for (Operation op : ops) {
        last = advance(at, op, flags);
        keep(last);
    }
    // A report of a single move is made only when exactly one move ran.
    if (ops.size() == 1) {
        const int movesAgo = last.lastVisit >= 0 ? at.moves - last.lastVisit : 0;
        report.move = Move{ops.front(), before, waterOf(at.buckets), !(flags & Step::Pressed), movesAgo};
    }
    report.changes |= HistoryChanged;
    moveTo(at, report);
}

void Session::pressAll(const std::vector<Operation>& ops)
{
    TBuckets at = pos_.buckets;
    std::size_t count = 0;
    std::size_t bytes = 0;
    // Counts the leading moves that are allowed, applying each on a scratch copy so the next is
    // checked at the right amounts, and sums their text sizes. It stops at the first refusal.
    for (; count < ops.size() && refusalReason(at, ops[count], rules()).empty(); ++count) {
        applyOperation(at, ops[count]);
        bytes += commandText(ops[count]).size();
    }
    if (count == 0)
        return;
    // The lines back to back in one buffer: no allocation for each of them.
    LineStore lines;
    lines.reserve(count, bytes);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(commandText(ops[i]));
    // Room is made first, so running out of memory changes nothing.
    reserveSteps(count);
    Report report{LinesChanged | SelectionChanged, std::nullopt};
    lines_.insertAll(routeEnd(), lines);
    // Only the allowed leading moves run, matching the lines inserted just before.
    runMoves(std::span(ops).first(count), Step::Pressed, report);
    notify(report);
}

bool Session::undo()
{
    if (done_.steps.empty())
        return false;
    Report report{HistoryChanged, std::nullopt};
    retrace(done_, undone_, false, report);
    notify(report);
    return true;
}

bool Session::redo()
{
    if (undone_.steps.empty())
        return false;
    Report report{HistoryChanged, std::nullopt};
    retrace(undone_, done_, true, report);
    notify(report);
    return true;
}

void Session::retrace(History& from, History& to, bool forwards, Report& report)
{
    // The step is copied because it is popped only after it has been applied.
    Step step = from.steps.back();
    roomForOne(to.steps);
    // A Whole step carries its WholeChange across to the other history and enters it forwards for
    // redo or backwards for undo.
    if (step.flags & Step::Whole) {
        roomForOne(to.wholes);
        to.wholes.push_back(std::move(from.wholes.back()));
        from.wholes.pop_back();
        enter(to.wholes.back(), forwards, report);
    } else if (forwards) {
        makeMove(step, report);
    } else {
        takeBack(step, report);
    }
    from.steps.pop_back();
    to.steps.push_back(step);
}

Session::WholeChange Session::wholeChange() const
{
    WholeChange change;
    change.before = pos_;
    change.after = pos_;
    // The new position starts as the current one, with its route restarted at the same routeBegin;
    // callers then change it further.
    restartRoute(change.after, pos_.routeBegin);
    return change;
}

void Session::restartRoute(Position& pos, int begin)
{
    pos.moves = 0;
    pos.replayNext = -1;
    pos.routeBegin = begin;
    pos.origin = waterOf(pos.buckets);
}

void Session::reset()
{
    WholeChange change = wholeChange();
    ClearBuckets(change.after.buckets);
    // A task whose wording fills a vessel starts over from there.
    if (const std::optional<Amounts>& stated = pos_.task->start)
        for (std::size_t v = 0; v < change.after.buckets.size(); ++v)
            change.after.buckets[v].Water = (*stated)[v];
    change.after.start = change.after.buckets;
    change.after.selected = -1;
    // The lines are cleared, so the route starts at row 0.
    restartRoute(change.after, 0);
    change.after.replayBegin = 0;
    change.linesBefore = lines_.shared();
    change.linesAfter = std::make_shared<LineStore>();
    Report report;
    record(std::move(change), report);
    notify(report);
}

bool Session::loadTask(const TaskFile& task, std::string origin)
{
    WholeChange change = wholeChange();
    // When the task cannot be applied, nothing has been changed or recorded yet.
    if (!applyTask(task, change.after.buckets))
        return false;
    // The wording may fill a vessel and take the tap or the sink away; else all is empty
    // and every move allowed, as for any task file.
    const TaskReading reading = readTaskText(task.Text, capacitiesOf(change.after.buckets));
    if (reading.start)
        for (std::size_t v = 0; v < change.after.buckets.size(); ++v)
            change.after.buckets[v].Water = (*reading.start)[v];
    change.after.start = change.after.buckets;
    change.after.task =
        std::make_shared<const Task>(Task{task.Text, std::move(origin), reading.start, reading.rules, ++openings_});
    // The route begins after the existing lines, so the task's moves are appended below them.
    restartRoute(change.after, lines_.count());
    change.after.replayBegin = ownLinesOfNext();
    // A goal belongs to the task it was set for; the new task brings its own, if its
    // wording asks for an amount its vessels can hold.
    const std::optional<SolverGoal>& asked = reading.goal;
    // The second field is true only when the wording gave a goal, while setGoal stores false.
    const Goal goal{asked, asked.has_value()};
    // The goal is put in the change only when it differs, so undo brings back the earlier one.
    if (!(goal == goal_)) {
        change.goalBefore = goal_;
        change.goalAfter = goal;
    }
    Report report;
    record(std::move(change), report);
    notify(report);
    return true;
}

void Session::loadAlgorithm(LineStore lines)
{
    WholeChange change = wholeChange();
    change.after.selected = -1;
    // The route begins after the loaded lines, while a replay starts from row 0.
    restartRoute(change.after, static_cast<int>(lines.size()));
    change.after.replayBegin = 0;
    change.linesBefore = lines_.shared();
    change.linesAfter = std::make_shared<LineStore>(std::move(lines));
    Report report;
    record(std::move(change), report);
    notify(report);
}

void Session::setPuzzle(const TBuckets& buckets)
{
    WholeChange change = wholeChange();
    change.after.buckets = buckets;
    change.after.start = buckets;
    restartRoute(change.after, lines_.count());
    change.after.replayBegin = ownLinesOfNext();
    Report report;
    // freshStart clears both histories, so a new puzzle cannot be undone.
    freshStart(std::move(change), report);
    notify(report);
}

void Session::setGoal(std::optional<SolverGoal> goal)
{
    // A goal set by hand is still searched under the task's rules.
    if (goal)
        goal = goal->under(rules());
    // The listener is told only when the goal actually differs.
    const bool changed = !(goal == goal_.goal);
    if (changed)
        goal_ = {std::move(goal), false};
    if (changed)
        notify({GoalChanged, std::nullopt});
}

void Session::select(int row)
{
    // An unchanged or out-of-range row is ignored before anything is notified.
    if (row == lines_.selected() || row < -1 || row >= lines_.count())
        return;
    lines_.setSelected(row);
    pos_.selected = row;
    notify({SelectionChanged, std::nullopt});
}

void Session::startReplay(Report& report)
{
    WholeChange change = wholeChange();
    // The replay restarts from the start amounts at replayBegin, and freshStart drops the history.
    change.after.buckets = pos_.start;
    restartRoute(change.after, pos_.replayBegin);
    change.after.replayNext = pos_.replayBegin;
    freshStart(std::move(change), report);
}

Session::ReplayResult Session::stepOnce(Report& report)
{
    if (!replaying())
        startReplay(report);
    const int row = pos_.replayNext;
    // Ends the replay in place, selecting the line it stopped at, if any.
    const auto stop = [&](ReplayOutcome outcome, int line) {
        Position ended = pos_;
        ended.replayNext = -1;
        if (line >= 0)
            ended.selected = line;
        moveTo(ended, report);
        return ReplayResult{outcome, line, true};
    };
    // Past the last line the replay is Finished, with line -1.
    if (row >= lines_.count())
        return stop(ReplayOutcome::Finished, -1);
    const ReplayStep line = replayStepAt(pos_.buckets, lines_.line(row), rules());
    if (line.outcome != ReplayOutcome::Applied)
        return stop(line.outcome, row);
    reserveSteps(1);
    // Flags of 0 mean not pressed, so no line is inserted and advance moves replayNext on.
    Step step{0, -1, -1, line.op, 0};
    makeMove(step, report);
    keep(step);
    // The third field is true when this step ended the replay.
    return {ReplayOutcome::Applied, row, !replaying()};
}

Session::ReplayResult Session::replayStep()
{
    Report report;
    const ReplayResult result = stepOnce(report);
    notify(report);
    return result;
}

Session::ReplayResult Session::replayAll()
{
    // Planned on the spot, with no cancel flag and no progress count.
    return applyReplay(planReplay(pos_.start, lines_.lines(), static_cast<std::size_t>(pos_.replayBegin), nullptr,
        nullptr, rules(), keepHistory_));
}

bool Session::planFits(const ReplayPlan& plan) const
{
    // A plan fits only when it was made for the same line count, first line and start amounts.
    return !plan.cancelled && plan.lineCount == lines_.lines().size()
        && plan.firstLine == static_cast<std::size_t>(pos_.replayBegin) && plan.start == pos_.start;
}

Session::ReplayResult Session::applyReplay(ReplayPlan plan)
{
    // replayAll makes a new plan that fits, so this recursion ends after one round.
    if (!planFits(plan))
        return replayAll();
    RunHistory& run = plan.history;
    // A plan made without history lacks one, so it is rebuilt here from the moves.
    if (keepHistory_ && run.size() != plan.moves.size()) {
        // Not worked out beforehand: worked out here.
        run = RunHistory(pos_.start, plan.firstLine, plan.moves.size());
        TBuckets at = pos_.start;
        for (Operation op : plan.moves)
            run.add(at, op);
    }
    Report report;
    // startReplay returns to the start amounts and clears the history through freshStart.
    startReplay(report);
    // Every line a move of its own for undo, yet the list, the selection and the
    // listener hear of the replay once, at its end.
    Position at = pos_;
    ++routeVersion_;
    const std::size_t moves = plan.moves.size();
    if (moves > 0) {
        // The position jumps straight to the planned end, with no move applied one by one.
        at.buckets = plan.end;
        at.moves = static_cast<int>(moves);
        // The last applied line is selected; for example, firstLine 3 with 4 moves selects row 6.
        at.selected = static_cast<int>(plan.firstLine + moves - 1);
        if (keepHistory_) {
            // Undoing the first replayed move brings back the selection from before the replay.
            run.steps_.front().selectedBefore = pos_.selected;
            done_.steps = std::move(run.steps_);
            visits_.swap(run.visits_);
        }
        if (moves == 1) {
            // With no history kept, a default Step gives lastVisit -1.
            const Step& only = done_.steps.empty() ? Step{} : done_.steps.front();
            // The single move is move 1, so a lastVisit of 0 (back at the start) gives movesAgo 1.
            const int movesAgo = only.lastVisit >= 0 ? 1 - only.lastVisit : 0;
            report.move = Move{plan.moves.front(), waterOf(pos_.buckets), waterOf(at.buckets), true, movesAgo};
        }
    }
    at.replayNext = -1;
    if (plan.result.line >= 0)
        at.selected = plan.result.line;
    report.changes |= HistoryChanged;
    moveTo(at, report);
    notify(report);
    return plan.result;
}

Session::RunHistory::RunHistory(const TBuckets& start, std::size_t firstLine, std::size_t moves)
    : nextLine_(static_cast<std::int32_t>(firstLine))
{
    steps_.reserve(moves);
    // As Session::reserveSteps: a route meets no more new states than the puzzle has.
    const std::uint64_t states = FaceIndex::cellCount(capacitiesOf(start)) + 1;
    visits_.restart(waterOf(start));
    visits_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(moves, states)));
}

void Session::RunHistory::add(TBuckets& at, Operation op)
{
    // As advance() makes a replayed line's step: the line before it was selected.
    Step step{undoNote(at, op), nextLine_ - 1, -1, op, Step::InReplay};
    applyOperation(at, op);
    // The index is the number of moves since the start, matching at.moves in advance.
    step.lastVisit = visits_.arrive(waterOf(at), static_cast<int>(steps_.size()) + 1);
    steps_.push_back(step);
    ++nextLine_;
}

void Session::record(WholeChange change, Report& report)
{
    if (keepHistory_) {
        // Room is made first, so the push_backs after enter cannot fail.
        roomForOne(done_.steps);
        roomForOne(done_.wholes);
    }
    // The new route's table starts from the new origin; enter swaps it into visits_ and leaves the
    // old table in the change for undo.
    change.otherRoute.restart(change.after.origin);
    enter(change, true, report);
    if (keepHistory_) {
        done_.wholes.push_back(std::move(change));
        // A marker step with no operation, pointing undo at the WholeChange just kept.
        done_.steps.push_back(Step{0, -1, -1, {}, Step::Whole});
    }
    undone_.clear();
    report.changes |= HistoryChanged;
}

void Session::freshStart(WholeChange change, Report& report)
{
    enter(change, true, report);
    // Both histories go, and the visit table restarts at the new amounts.
    done_.clear();
    undone_.clear();
    visits_.restart(amounts());
    report.changes |= HistoryChanged;
}

void Session::enter(WholeChange& change, bool forwards, Report& report)
{
    ++routeVersion_;
    // A null pointer means the change left the lines alone.
    if (const Lines& lines = forwards ? change.linesAfter : change.linesBefore) {
        lines_.replace(lines);
        report.changes |= LinesChanged | SelectionChanged;
    }
    if (const auto& goal = forwards ? change.goalAfter : change.goalBefore) {
        goal_ = *goal;
        report.changes |= GoalChanged;
    }
    // Going forwards leaves the previous table in the change; going backwards swaps it back again.
    visits_.swap(change.otherRoute);
    moveTo(forwards ? change.after : change.before, report);
}

void Session::moveTo(const Position& pos, Report& report)
{
    unsigned& changes = report.changes;
    compare(waterOf(pos_.buckets), waterOf(pos.buckets), AmountsChanged, changes);
    // A change of capacities changes both the puzzle and what the amounts mean.
    compare(capacitiesOf(pos_.buckets), capacitiesOf(pos.buckets), PuzzleChanged | AmountsChanged, changes);
    compare(pos_.start, pos.start, PuzzleChanged, changes);
    compare(*pos_.task, *pos.task, PuzzleChanged, changes);
    compare(pos_.moves, pos.moves, HistoryChanged, changes);
    compare(pos_.replayNext, pos.replayNext, ReplayChanged, changes);
    if (pos.selected != lines_.selected()) {
        lines_.setSelected(pos.selected);
        changes |= SelectionChanged;
    }
    pos_ = pos;
    // The list may have ignored an out-of-range row, so its own selection is what is kept.
    pos_.selected = lines_.selected();
}

void Session::notify(const Report& report)
{
    // An empty report is never sent.
    if (report.changes != 0 && listener_)
        listener_(report);
}

} // namespace litrion
