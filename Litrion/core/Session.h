#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Amounts.h"
#include "Buckets.h"
#include "CommandList.h"
#include "Operation.h"
#include "SolverGoal.h"
#include "TaskFile.h"

namespace litrion {

struct ReplayPlan;

// One pupil at work on one puzzle: the vessels, where the puzzle starts, the command
// list, the undo/redo history, the replay cursor and the goal, kept in step in one
// place. The window and litrion-tool only turn its outcomes into widgets or lines.
//
// Every operation that changes something ends with exactly one call of the listener,
// after the whole change, with what changed; queries then show the new state.
//
// Moves and replayed lines follow one rule: each is a move made (movesMade counts it)
// and undo takes it back. The lines of the moves made since the last fresh start are
// the pupil's route, one unbroken run of the list; a pressed move's line goes at the
// route's end, so during a replay it goes where the replay stands (and ends it), and
// after a load it goes after the loaded lines. Lines outside the route (an earlier
// task's, an algorithm loaded and not replayed, lines a replay has not reached) stay
// in the list, for the window to show apart and the pupil to keep or leave out.
class Session {
public:
    // What a report says changed; a bit set.
    enum Change : unsigned {
        AmountsChanged = 1u << 0,    // amounts (and so the picture)
        LinesChanged = 1u << 1,      // lines of the command list
        SelectionChanged = 1u << 2,  // the selected line
        HistoryChanged = 1u << 3,    // movesMade, canUndo, canRedo, path
        PuzzleChanged = 1u << 4,     // capacities, puzzle start or task text
        GoalChanged = 1u << 5,
        ReplayChanged = 1u << 6,     // a replay began, went on or ended
    };

    // One move taken, by a button, a redo or a replayed line.
    struct Move {
        Operation op;
        Amounts before;
        Amounts after;
        bool replayed;  // a line of the list, not a button
    };

    struct Report {
        unsigned changes = 0;
        // The move this change made, when it made exactly one (not for undo, nor
        // for a whole run): what a judge of moves looks at.
        std::optional<Move> move;

        bool has(Change change) const { return (changes & change) != 0; }
    };
    using Listener = std::function<void(const Report&)>;

    struct PressResult {
        bool applied = false;       // false: refused ("Не могу"), nothing changed
        bool endedReplay = false;   // the move ended a running replay
        int replayLine = -1;        // then: 0-based line the replay would have taken next
    };

    enum class ReplayOutcome {
        Applied,      // the line was applied
        Finished,     // nothing was left to apply
        NotACommand,  // the line is not one of the twelve commands
        Refused,      // the line's move is refused ("Не могу")
    };
    struct ReplayResult {
        ReplayOutcome outcome = ReplayOutcome::Finished;
        int line = -1;       // 0-based line looked at; -1 for Finished
        bool ended = true;   // the replay is over (the last line applied, or it stopped)
    };

    // Starts with the default puzzle, no task, no lines, no goal.
    Session();

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Line-by-line changes of the command list, for a view that shows it.
    void setLinesObserver(CommandListObserver* observer) { lines_.setObserver(observer); }
    // Whether moves are kept for undo. A replay of a long algorithm that no one will
    // step back through (litrion-tool) keeps nothing; path() then holds the current
    // amounts only.
    void keepHistory(bool keep) { keepHistory_ = keep; }

    // ---- What the window shows -----------------------------------------------------
    const TBuckets& buckets() const { return pos_.buckets; }
    Amounts amounts() const { return waterOf(pos_.buckets); }
    Amounts capacities() const { return capacitiesOf(pos_.buckets); }
    // Where the puzzle starts: the default puzzle, or every vessel empty after a load
    // or a reset. A replay begins here.
    const TBuckets& puzzleStart() const { return pos_.start; }
    // Line 1 of the task file, bytes as read; empty before any task.
    const std::string& taskText() const { return pos_.task->text; }
    const CommandList& commands() const { return lines_; }
    const std::optional<SolverGoal>& goal() const { return goal_.goal; }
    // The goal is the one the task's wording asks for, set when the task was loaded.
    bool goalFromTask() const { return goal_.fromTask; }

    // Where the task was read from, as the caller named it (a path); empty before any task.
    const std::string& taskOrigin() const { return pos_.task->origin; }

    // Moves made since the last fresh start (a load, a reset, the start of a replay).
    int movesMade() const { return pos_.moves; }
    // The amounts passed through since the last fresh start, the current ones last;
    // movesMade() + 1 states.
    std::vector<Amounts> path() const;
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    bool replaying() const { return pos_.replayNext >= 0; }

    // The route: lines [routeBegin(), routeEnd()) are the moves made, in order.
    int routeBegin() const { return pos_.routeBegin; }
    int routeEnd() const { return pos_.routeBegin + pos_.moves; }
    // The amounts the route starts from: path().front(), without walking the history.
    const Amounts& routeOrigin() const { return pos_.origin; }
    // The route starts at the puzzle's start, so its lines replayed from the task's start
    // pass through what the vessels show. Not so after an algorithm loaded while the
    // vessels held water other than the start's.
    bool routeFromStart() const { return pos_.origin == waterOf(pos_.start); }
    // The whole list is the route from the start: saved as it stands, it replays to the screen.
    bool listIsRoute() const { return routeFromStart() && routeBegin() == 0 && routeEnd() == lines_.count(); }
    LineStore routeLines() const;

    // ---- What the pupil does -------------------------------------------------------
    // A button: refused while the move touches an absent C; otherwise the line is
    // appended (before the amounts change) and the move applied.
    PressResult press(Operation op);
    // A whole solution pressed at once: one change, one report, the lines appended in one
    // go; every move is still a move of its own for undo. Stops before a refused move.
    // Room is made first, so running out of memory (std::bad_alloc) changes nothing.
    void pressAll(const std::vector<Operation>& ops);
    bool undo();
    bool redo();
    // A reset and the loads start the moves afresh, yet undo takes each of them back
    // whole, lines, amounts, task and goal, so a slip loses nothing.
    // "Начать заново": no lines, every vessel empty; capacities and task text stay.
    void reset();
    // A task read whole: its text and capacities, every vessel empty; the lines stay.
    // The goal becomes the one the task's wording asks for, or none; the goal set for
    // the earlier task is dropped. Returns false, changing nothing, for a task that did
    // not read. `origin` names where it came from.
    bool loadTask(const TaskFile& task, std::string origin = {});
    // An algorithm's lines replace the list; nothing is replayed, the amounts stay.
    void loadAlgorithm(LineStore lines);
    // A new puzzle outright: these vessels are the start and the current amounts.
    void setPuzzle(const TBuckets& buckets);
    // The pupil's own goal, or none.
    void setGoal(std::optional<SolverGoal> goal);
    // The pupil points at a line; -1 for none. Not a move, not undone.
    void select(int row);

    // One line of the replay. Without a replay running, starts one from the puzzle's start.
    ReplayResult replayStep();
    // The whole replay from the puzzle's start to its end or its first bad line, as
    // one change; every applied line is still a move of its own for undo.
    ReplayResult replayAll();
    // The same replay, worked out beforehand (planReplay over commands().shared(), perhaps
    // beside the window), taken in as one change. A plan made for other lines than
    // the list now holds is worked out again here.
    ReplayResult applyReplay(const ReplayPlan& plan);

private:
    struct Task {
        std::string text;
        std::string origin;
        bool operator==(const Task&) const = default;
    };
    // Everything but the lines and the goal: small, copied whole into the history.
    struct Position {
        TBuckets buckets;
        TBuckets start;
        std::shared_ptr<const Task> task;
        int moves = 0;
        int replayNext = -1;  // next line of a running replay; -1 when none runs
        int selected = -1;
        int routeBegin = 0;   // first line of the moves made; they number `moves`
        Amounts origin{};     // the amounts those moves began from
    };
    using Lines = CommandList::Lines;
    struct Goal {
        std::optional<SolverGoal> goal;
        bool fromTask = false;
        bool operator==(const Goal&) const = default;
    };
    // One step of the history: the positions around it and how the lines changed.
    struct Entry {
        Position before;
        Position after;
        std::optional<Operation> op;          // the move, when the entry is one
        std::optional<std::string> appended;  // a pressed move's line
        Lines linesBefore, linesAfter;        // lines replaced whole (a reset, a load)
        // Set when the entry changes the goal (a task load).
        std::optional<Goal> goalBefore, goalAfter;
    };

    void startReplay(Report& report);
    ReplayResult stepOnce(Report& report);
    // Applies `entry` forwards and keeps it for undo.
    void record(Entry entry, Report& report);
    // Applies `entry` forwards and starts the history afresh: nothing before it can be
    // undone (a replay's start, a new puzzle).
    void freshStart(Entry entry, Report& report);
    void enter(const Entry& entry, bool forwards, Report& report);
    void moveTo(const Position& pos, Report& report);
    // An entry that leaves the position as it is, for a fresh start to fill in.
    Entry wholeChange() const;
    // The route starts afresh at line `begin` from the amounts `pos` holds.
    static void restartRoute(Position& pos, int begin);
    void notify(const Report& report);

    Position pos_;
    CommandList lines_;
    Goal goal_;
    std::vector<Entry> done_;
    std::vector<Entry> undone_;
    Listener listener_;
    bool keepHistory_ = true;
};

} // namespace litrion
