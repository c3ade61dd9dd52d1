/*
 * Keeps one puzzle's state in step: a Position value (vessels, start, task, move count, replay
 * cursor, selection, route), the command list, the goal, and done/undone stacks of Entry values.
 * Each change is built as an Entry holding the positions before and after plus any line or goal
 * change, then passed to enter. enter rewrites the list and goal and calls moveTo, which diffs the
 * old position against the new one into Report bits. Public operations gather those bits in one
 * Report and end with a single notify, and undo and redo run the same Entry backwards or forwards.
 */
#include "Session.h"

#include <algorithm>
#include <iterator>

#include "GoalAdvice.h"
#include "ReplayPlan.h"

namespace litrion {

namespace {

// Sets `bit` in `changes` when the two values differ.
template <typename T>
void compare(const T& a, const T& b, unsigned bit, unsigned& changes)
{
    if (!(a == b))
        changes |= bit;
}

} // namespace

Session::Session()
{
    pos_.buckets = DefaultPuzzle();
    pos_.start = pos_.buckets;
    pos_.task = std::make_shared<const Task>();
    restartRoute(pos_, 0);
}

LineStore Session::routeLines() const
{
    LineStore route;
    // Copies the route's rows in order; with routeBegin 2 and three moves made, these are rows 2,
    // 3 and 4.
    auto line = lines_.lines().from(static_cast<std::size_t>(routeBegin()));
    for (int row = routeBegin(); row < routeEnd(); ++row, ++line)
        route.push_back(*line);
    return route;
}

std::vector<Amounts> Session::path() const
{
    std::vector<Amounts> states{amounts()};
    // Walks back from the newest entry, taking each move's amounts before it, and stops at the
    // first entry that is not a move (a load or reset). Two moves after a load give [current,
    // before second, before first], which is then reversed.
    for (auto entry = done_.rbegin(); entry != done_.rend() && entry->op; ++entry)
        states.push_back(waterOf(entry->before.buckets));
    std::reverse(states.begin(), states.end());
    return states;
}

Session::PressResult Session::press(Operation op)
{
    // A refused move returns the default result: applied false, nothing recorded, no report.
    if (isRefused(pos_.buckets, op))
        return {};
    // Read before the change: the move clears replayNext below, so a press during a replay ends
    // it, and replayLine keeps where the replay stood.
    const PressResult result{true, replaying(), pos_.replayNext};
    Entry entry;
    entry.op = op;
    entry.appended = std::string(commandText(op));
    entry.before = pos_;
    entry.after = pos_;
    applyOperation(entry.after.buckets, op);
    entry.after.selected = routeEnd();
    ++entry.after.moves;
    entry.after.replayNext = -1;
    Report report;
    report.move = Move{op, waterOf(entry.before.buckets), waterOf(entry.after.buckets), false};
    record(std::move(entry), report);
    notify(report);
    return result;
}

void Session::pressAll(const std::vector<Operation>& ops)
{
    std::vector<Entry> entries;
    std::vector<std::string> lines;
    entries.reserve(ops.size());
    lines.reserve(ops.size());
    // The moves are worked on a copy, so the session is untouched until every entry is built; the
    // copy's cleared cursor ends any running replay.
    Position at = pos_;
    at.replayNext = -1;
    for (Operation op : ops) {
        if (isRefused(at.buckets, op))
            break;
        Entry entry;
        entry.op = op;
        entry.appended = std::string(commandText(op));
        entry.before = at;
        applyOperation(at.buckets, op);
        at.selected = at.routeBegin + at.moves;
        ++at.moves;
        entry.after = at;
        lines.push_back(*entry.appended);
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        return;
    done_.reserve(done_.size() + entries.size());
    Report report{LinesChanged | SelectionChanged | HistoryChanged, std::nullopt};
    // Only a single move is reported as a move; a longer run reports none.
    if (entries.size() == 1)
        report.move = Move{ops.front(), waterOf(pos_.buckets), waterOf(at.buckets), false};
    // Inserted while pos_ still holds the old position, so routeEnd() is the old route's end.
    lines_.insertAll(routeEnd(), std::move(lines));
    std::move(entries.begin(), entries.end(), std::back_inserter(done_));
    undone_.clear();
    moveTo(at, report);
    notify(report);
}

bool Session::undo()
{
    if (done_.empty())
        return false;
    // Taken off done_ and, once enter has run it backwards, pushed onto undone_ so redo can run it
    // forwards; an undo never sets report.move.
    Entry entry = std::move(done_.back());
    done_.pop_back();
    Report report{HistoryChanged, std::nullopt};
    enter(entry, false, report);
    undone_.push_back(std::move(entry));
    notify(report);
    return true;
}

bool Session::redo()
{
    if (undone_.empty())
        return false;
    Entry entry = std::move(undone_.back());
    undone_.pop_back();
    Report report{HistoryChanged, std::nullopt};
    if (entry.op)
        report.move = Move{*entry.op, waterOf(entry.before.buckets), waterOf(entry.after.buckets), !entry.appended};
    enter(entry, true, report);
    done_.push_back(std::move(entry));
    notify(report);
    return true;
}

Session::Entry Session::wholeChange() const
{
    Entry entry;
    entry.before = pos_;
    entry.after = pos_;
    restartRoute(entry.after, pos_.routeBegin);
    return entry;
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
    Entry entry = wholeChange();
    // The cleared vessels also become the start, so a later replay begins from them; the task
    // stays from the copied position.
    ClearBuckets(entry.after.buckets);
    entry.after.start = entry.after.buckets;
    entry.after.selected = -1;
    restartRoute(entry.after, 0);
    // Both lists are held by shared pointer, so undo restores the old list whole and redo empties
    // it again.
    entry.linesBefore = lines_.shared();
    entry.linesAfter = std::make_shared<LineStore>();
    Report report;
    record(std::move(entry), report);
    notify(report);
}

bool Session::loadTask(const TaskFile& task, std::string origin)
{
    Entry entry = wholeChange();
    // A task that fails to apply returns before record, leaving the session as it was.
    if (!applyTask(task, entry.after.buckets))
        return false;
    entry.after.start = entry.after.buckets;
    entry.after.task = std::make_shared<const Task>(Task{task.Text, std::move(origin)});
    // The route begins after the lines already in the list, which stay but fall outside it.
    restartRoute(entry.after, lines_.count());
    // A goal belongs to the task it was set for; the new task brings its own, if its
    // wording asks for an amount its vessels can hold.
    const std::optional<SolverGoal> asked = taskGoal(task.Text, capacitiesOf(entry.after.buckets));
    // The goal goes into the entry only when it differs, so enter touches goal_ and sets
    // GoalChanged only then, and undo brings the earlier goal back.
    const Goal goal{asked, asked.has_value()};
    if (!(goal == goal_)) {
        entry.goalBefore = goal_;
        entry.goalAfter = goal;
    }
    Report report;
    record(std::move(entry), report);
    notify(report);
    return true;
}

void Session::loadAlgorithm(LineStore lines)
{
    Entry entry = wholeChange();
    entry.after.selected = -1;
    // No moves yet, starting after the loaded lines: those lines sit outside the route until a
    // replay reaches them.
    restartRoute(entry.after, static_cast<int>(lines.size()));
    entry.linesBefore = lines_.shared();
    entry.linesAfter = std::make_shared<LineStore>(std::move(lines));
    Report report;
    record(std::move(entry), report);
    notify(report);
}

void Session::setPuzzle(const TBuckets& buckets)
{
    Entry entry = wholeChange();
    entry.after.buckets = buckets;
    entry.after.start = buckets;
    restartRoute(entry.after, lines_.count());
    Report report;
    // freshStart clears both stacks, so the new puzzle cannot be undone.
    freshStart(std::move(entry), report);
    notify(report);
}

void Session::setGoal(std::optional<SolverGoal> goal)
{
    // A pupil's goal is never marked fromTask and is not kept in the history; an unchanged goal
    // sends no report.
    const bool changed = !(goal == goal_.goal);
    if (changed)
        goal_ = {std::move(goal), false};
    if (changed)
        notify({GoalChanged, std::nullopt});
}

void Session::select(int row)
{
    // Ignores a row that is already selected or lies outside -1 to count-1.
    if (row == lines_.selected() || row < -1 || row >= lines_.count())
        return;
    lines_.setSelected(row);
    pos_.selected = row;
    notify({SelectionChanged, std::nullopt});
}

void Session::startReplay(Report& report)
{
    Entry entry = wholeChange();
    entry.after.buckets = pos_.start;
    restartRoute(entry.after, 0);
    entry.after.replayNext = 0;
    freshStart(std::move(entry), report);
}

Session::ReplayResult Session::stepOnce(Report& report)
{
    if (!replaying())
        startReplay(report);
    const int row = pos_.replayNext;
    // Ends the replay without a history entry, selecting the line it stopped at when there is one;
    // changes gathered so far stay in report.
    const auto stop = [&](ReplayOutcome outcome, int line) {
        Position ended = pos_;
        ended.replayNext = -1;
        if (line >= 0)
            ended.selected = line;
        moveTo(ended, report);
        return ReplayResult{outcome, line, true};
    };
    if (row >= lines_.count())
        return stop(ReplayOutcome::Finished, -1);
    const std::optional<Operation> op = operationFromText(lines_.line(row));
    if (!op)
        return stop(ReplayOutcome::NotACommand, row);
    if (isRefused(pos_.buckets, *op))
        return stop(ReplayOutcome::Refused, row);

    Entry entry;
    entry.op = op;
    entry.before = pos_;
    entry.after = pos_;
    applyOperation(entry.after.buckets, *op);
    ++entry.after.moves;
    // After the last line the cursor goes to -1, so that step ends the replay: with three lines,
    // applying row 2 sets -1 and ended true.
    entry.after.replayNext = row + 1 < lines_.count() ? row + 1 : -1;
    entry.after.selected = row;
    report.move = Move{*op, waterOf(entry.before.buckets), waterOf(entry.after.buckets), true};
    const bool ended = entry.after.replayNext < 0;
    record(std::move(entry), report);
    return {ReplayOutcome::Applied, row, ended};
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
    return applyReplay(planReplay(pos_.start, lines_.lines()));
}

Session::ReplayResult Session::applyReplay(const ReplayPlan& plan)
{
    // A cancelled plan, or one made for a list of another length, is worked out again over the
    // current lines.
    if (plan.cancelled || plan.lineCount != lines_.lines().size())
        return replayAll();
    Report report;
    startReplay(report);
    // Every line a move of its own for undo, yet the list, the selection and the
    // listener hear of the replay once, at its end.
    std::vector<Entry> entries;
    entries.reserve(plan.moves.size());
    Position at = pos_;
    int row = static_cast<int>(plan.firstLine);
    for (Operation op : plan.moves) {
        Entry entry;
        entry.op = op;
        entry.before = at;
        applyOperation(at.buckets, op);
        ++at.moves;
        at.selected = row;
        at.replayNext = row + 1 < lines_.count() ? row + 1 : -1;
        entry.after = at;
        entries.push_back(std::move(entry));
        ++row;
    }
    if (entries.size() == 1)
        report.move = Move{plan.moves.front(), waterOf(entries.front().before.buckets), waterOf(at.buckets), true};
    if (keepHistory_)
        std::move(entries.begin(), entries.end(), std::back_inserter(done_));
    // However far the plan got, the replay is over once taken in; the selection moves to the
    // plan's result line when it names one.
    at.replayNext = -1;
    if (plan.result.line >= 0)
        at.selected = plan.result.line;
    moveTo(at, report);
    notify(report);
    return plan.result;
}

void Session::record(Entry entry, Report& report)
{
    // Entered first, then kept. With keepHistory_ off, the change still happens but cannot be
    // undone, and any new change empties the redo stack.
    enter(entry, true, report);
    if (keepHistory_)
        done_.push_back(std::move(entry));
    undone_.clear();
    report.changes |= HistoryChanged;
}

void Session::freshStart(Entry entry, Report& report)
{
    enter(entry, true, report);
    done_.clear();
    undone_.clear();
    report.changes |= HistoryChanged;
}

void Session::enter(const Entry& entry, bool forwards, Report& report)
{
    if (entry.appended) {
        // The same row both ways, since before is the position the line was appended to: the
        // route's end at that time.
        const int row = entry.before.routeBegin + entry.before.moves;
        if (forwards)
            lines_.insert(row, *entry.appended);
        else
            lines_.remove(row);
        report.changes |= LinesChanged | SelectionChanged;
    }
    if (const Lines& lines = forwards ? entry.linesAfter : entry.linesBefore) {
        lines_.replace(lines);
        report.changes |= LinesChanged | SelectionChanged;
    }
    if (const auto& goal = forwards ? entry.goalAfter : entry.goalBefore) {
        goal_ = *goal;
        report.changes |= GoalChanged;
    }
    // Moved last, after the list has changed, so the selection is set against the list it belongs
    // to.
    moveTo(forwards ? entry.after : entry.before, report);
}

void Session::moveTo(const Position& pos, Report& report)
{
    unsigned& changes = report.changes;
    compare(waterOf(pos_.buckets), waterOf(pos.buckets), AmountsChanged, changes);
    compare(capacitiesOf(pos_.buckets), capacitiesOf(pos.buckets), PuzzleChanged | AmountsChanged, changes);
    compare(pos_.start, pos.start, PuzzleChanged, changes);
    // Tasks compare by content through their pointers, so an unchanged shared task reports
    // nothing.
    compare(*pos_.task, *pos.task, PuzzleChanged, changes);
    compare(pos_.moves, pos.moves, HistoryChanged, changes);
    compare(pos_.replayNext, pos.replayNext, ReplayChanged, changes);
    if (pos.selected != lines_.selected()) {
        lines_.setSelected(pos.selected);
        changes |= SelectionChanged;
    }
    pos_ = pos;
    pos_.selected = lines_.selected();
}

void Session::notify(const Report& report)
{
    // A change that set no bit, or a session without a listener, calls nothing.
    if (report.changes != 0 && listener_)
        listener_(report);
}

} // namespace litrion
