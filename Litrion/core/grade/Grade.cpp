#include "Grade.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "CommandRefusal.h"
#include "CountWords.h"
#include "LineText.h"
#include "TextEncoding.h"
#include "UserTexts.h"

namespace litrion {

namespace {

int firstLineMeeting(const Session& session, const SolverGoal& goal)
{
    const std::vector<Amounts> path = session.path();
    for (std::size_t k = 0; k < path.size(); ++k)
        if (goal.isMetBy(path[k], session.capacities()))
            return static_cast<int>(k);
    return -1;
}

} // namespace

std::optional<int> GradeRow::extra() const
{
    if (verdict != Verdict::Solved || !fewest)
        return std::nullopt;
    return moves - *fewest;
}

std::string_view verdictName(GradeRow::Verdict verdict)
{
    switch (verdict) {
    case GradeRow::Verdict::Solved: return "решено";
    case GradeRow::Verdict::NotSolved: return "не решено";
    case GradeRow::Verdict::Error: break;
    }
    return "ошибка";
}

namespace {

// What a replay found, counted from the algorithm's first line.
struct Replayed {
    Session::ReplayResult result;
    int goalLine = -1;
    int moves = 0;
    int lineOffset = 0;  // lines of the algorithm before those the session holds
};

enum class Marking { Trainer, Teacher };

GradeRow rowOf(const Session& session, const Replayed& replayed, const TBuckets& start, const FewestToGoal& fewest,
    Marking marking)
{
    GradeRow row;
    row.moves = replayed.moves;
    row.end = session.amounts();
    row.goalLine = replayed.goalLine;
    row.fewest = fewest.from(start);
    const Session::ReplayResult& result = replayed.result;
    if (result.stoppedAtBadLine()) {
        row.verdict = GradeRow::Verdict::Error;
        row.errorLine = replayed.lineOffset + result.line + 1;
        const std::string_view line = session.commands().line(result.line);
        row.reason = replayStopReason(session, result);
        // As much as a text shows of it: a line of megabytes is not held a second time.
        row.errorText = std::string(line.substr(0, QuotedLineBytes));
        if (marking == Marking::Teacher && result.outcome == Session::ReplayOutcome::NotACommand) {
            // A trailing empty line or the pupil's name under the moves does not undo a goal met.
            if (row.goalLine >= 0) {
                row.verdict = GradeRow::Verdict::Solved;
                row.note = afterGoalNote(row.errorLine, row.errorText);
            } else {
                row.note = meantCommandNote(row.errorText);
            }
        }
    } else if (row.goalLine >= 0) {
        row.verdict = GradeRow::Verdict::Solved;
    } else {
        row.verdict = GradeRow::Verdict::NotSolved;
        row.stillNeeded = fewest.from(session.buckets());
    }
    return row;
}

} // namespace

GradeRow gradeReplay(const Session& session, const Session::ReplayResult& result, const SolverGoal& goal,
    const FewestToGoal& fewest, std::optional<int> goalMove)
{
    // The replay took the lines from routeBegin() on: the goal is met on a line of the list.
    int goalLine = goalMove ? *goalMove : firstLineMeeting(session, goal);
    if (goalLine > 0)
        goalLine += session.routeBegin();
    return rowOf(session, {result, goalLine, session.movesMade(), 0}, session.puzzleStart(), fewest, Marking::Trainer);
}

TBuckets taskStart(const TaskFile& task)
{
    Session session;
    session.loadTask(task);
    return session.puzzleStart();
}

GradeRow gradeAlgorithm(const TaskFile& task, const LineStore& lines, const SolverGoal& goal,
    const FewestToGoal& fewest)
{
    // The session keeps every replayed line for undo, which a report never needs: it
    // replays a block of lines at a time, each from where the last one ended, so a
    // long algorithm takes little more memory than its own lines.
    constexpr std::size_t Block = 4096;
    Session session;
    session.loadTask(task);
    session.setGoal(goal);
    const TBuckets start = session.puzzleStart();
    Replayed replayed;
    for (std::size_t from = 0;; from += Block) {
        const std::size_t to = std::min(lines.size(), from + Block);
        LineStore block;
        for (auto line = lines.from(from); block.size() < to - from; ++line)
            block.push_back(*line);
        session.loadAlgorithm(std::move(block));
        replayed.result = session.replayAll();
        replayed.lineOffset = static_cast<int>(from);
        if (replayed.goalLine < 0)
            if (const int line = firstLineMeeting(session, goal); line >= 0)
                replayed.goalLine = static_cast<int>(from) + line;
        replayed.moves += session.movesMade();
        if (to == lines.size() || replayed.result.stoppedAtBadLine())
            break;
        session.setPuzzle(session.buckets());
    }
    return rowOf(session, replayed, start, fewest, Marking::Teacher);
}

GradeRow gradeAlgorithm(const TaskFile& task, const LineStore& lines, const SolverGoal& goal)
{
    // The fewest moves count under the task's rules, as the replay keeps to them.
    Session session;
    session.loadTask(task);
    const SolverGoal ruled = goal.under(session.rules());
    return gradeAlgorithm(task, lines, ruled, FewestToGoal(session.puzzleStart(), ruled));
}

GradeRow unreadableRow(std::string reason)
{
    GradeRow row;
    row.reason = std::move(reason);
    return row;
}

std::string verdictSentence(const GradeRow& row)
{
    switch (row.verdict) {
    case GradeRow::Verdict::Solved: {
        std::string text = row.goalLine == 0 ? "Решено: цель достигнута уже в начале"
                                             : "Решено: цель достигнута на строке " + std::to_string(row.goalLine);
        text += ", всего " + movesText(row.moves);
        if (const std::optional<int> extra = row.extra())
            text += ", наименьшее возможное — " + std::to_string(*row.fewest) + ", лишних — " + std::to_string(*extra);
        return text + "." + (row.note.empty() ? std::string() : " Замечание: " + row.note + ".");
    }
    case GradeRow::Verdict::NotSolved: {
        std::string text = "Не решено: в конце " + amountsText(row.end);
        if (row.stillNeeded)
            text += ", до цели нужно ещё " + movesText(*row.stillNeeded);
        return text + ".";
    }
    case GradeRow::Verdict::Error:
        break;
    }
    if (row.errorLine == 0)
        return "Ошибка: файл не читается: " + row.reason;
    return "Ошибка: " + lineFaultText(static_cast<std::size_t>(row.errorLine), row.errorText, row.reason) + "."
        + (row.note.empty() ? std::string() : " Замечание: " + row.note + ".");
}

std::string classSummary(const std::vector<GradeRow>& rows, std::size_t skipped)
{
    const auto count = [&](GradeRow::Verdict verdict) {
        return std::to_string(std::count_if(rows.begin(), rows.end(), [&](const GradeRow& r) { return r.verdict == verdict; }));
    };
    return "Решено " + count(GradeRow::Verdict::Solved) + " из " + std::to_string(rows.size()) + ", не решено "
        + count(GradeRow::Verdict::NotSolved) + ", с ошибкой " + count(GradeRow::Verdict::Error)
        + (skipped > 0 ? ", пропущено " + std::to_string(skipped) : std::string()) + ".";
}

} // namespace litrion
