#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Amounts.h"
#include "Buckets.h"
#include "CommandList.h"
#include "Operation.h"
#include "RouteVisits.h"
#include "SolverGoal.h"
#include "TaskFile.h"
#include "WaterRules.h"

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
private:
    // One step of the history in 16 bytes. A move keeps only what the position it leaves
    // cannot tell: the rest of the positions around it follows from the rules, so a
    // history of millions of moves costs a few bytes a move and undo takes constant time.
    struct Step {
        enum Flag : std::uint8_t {
            Pressed = 1,   // a button's move, whose line went in at the route's end
            InReplay = 2,  // a replay stood at the route's end before it
            Whole = 4,     // not a move: the next WholeChange of its history
        };
        std::int32_t note = 0;           // undoNote of the move
        std::int32_t selectedBefore = -1;
        std::int32_t lastVisit = -1;     // RouteVisits::arrive's answer for the move
        Operation op{};
        std::uint8_t flags = 0;
    };
public:
    // The history a replay leaves, worked out apart from the session (for a long
    // replay, beside the window) so that taking the replay in costs nothing that grows
    // with its length. Built move by move by planReplay.
    class RunHistory {
    public:
        RunHistory() = default;
        // A replay that starts at `start` with line `firstLine`, room made for `moves` moves.
        RunHistory(const TBuckets& start, std::size_t firstLine, std::size_t moves);
        // The next line's move from `at`, which it then moves on.
        void add(TBuckets& at, Operation op);
        std::size_t size() const { return steps_.size(); }

    private:
        friend class Session;
        std::vector<Step> steps_;
        RouteVisits visits_;
        std::int32_t nextLine_ = 0;
    };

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
        // How many moves back along the route the vessels last held `after`; 0 when never
        // (or when no history is kept).
        int movesAgo = 0;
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

        // The replay stopped at a line that is no command or a move refused.
        bool stoppedAtBadLine() const
        {
            return outcome == ReplayOutcome::NotACommand || outcome == ReplayOutcome::Refused;
        }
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
    // The moves the task's wording allows; all of them unless it takes the tap or the sink away.
    const WaterRules& rules() const { return pos_.task->rules; }
    // Why a button would refuse `op` now ("в этой задаче нет крана"), or an empty text.
    std::string_view refusalOf(Operation op) const;
    // Which opening of a task the pupil works in: every load of a task is a new one, even
    // of the same file; undo and redo go back to theirs.
    std::uint64_t opening() const { return pos_.task->opening; }

    // Moves made since the last fresh start (a load, a reset, the start of a replay).
    int movesMade() const { return pos_.moves; }
    // The amounts passed through since the last fresh start, the current ones last;
    // movesMade() + 1 states.
    std::vector<Amounts> path() const;
    // Changes whenever the route changes other than by one move made or taken back at its
    // end, so a copy of path() can follow the moves one at a time (see RoutePath).
    std::uint64_t routeVersion() const { return routeVersion_; }
    bool canUndo() const { return !done_.steps.empty(); }
    bool canRedo() const { return !undone_.steps.empty(); }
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
    // The first line a replay (F9, F8) takes: this task's own lines, the moves of its run
    // or an algorithm loaded for it, never the lines of an earlier task above them.
    int replayBegin() const { return pos_.replayBegin; }

    // ---- What the pupil does -------------------------------------------------------
    // A button: refused while the move touches an absent C or the task's rules forbid
    // it; otherwise the line is appended (before the amounts change) and the move applied.
    PressResult press(Operation op);
    // A whole solution pressed at once: one change, one report, the lines appended in one
    // go; every move is still a move of its own for undo. Stops before a refused move.
    // Room is made first, so running out of memory (std::bad_alloc) changes nothing.
    void pressAll(const std::vector<Operation>& ops);
    bool undo();
    bool redo();
    // A reset and the loads start the moves afresh, yet undo takes each of them back
    // whole, lines, amounts, task and goal, so a slip loses nothing.
    // "Начать заново": no lines, every vessel empty (or as the task's wording fills
    // them); capacities and task text stay.
    void reset();
    // A task read whole: its text and capacities, every vessel empty; the lines stay.
    // The goal becomes the one the task's wording asks for, or none; the goal set for
    // the earlier task is dropped. A wording that states a start or a rule
    // (readTaskText) fills the vessels so and keeps to the rule. Returns false, changing nothing, for a task that did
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
    // The same replay, worked out beforehand (planReplay from puzzleStart() over
    // commands().shared() from replayBegin(), perhaps beside the window), taken in as one
    // change; with its history worked out too, in a time that does not grow with it. A
    // plan made for another start or other lines than the list now holds is worked out
    // again here.
    ReplayResult applyReplay(ReplayPlan plan);
    // Whether `plan` was made for the session as it is: applyReplay takes it as it stands.
    bool planFits(const ReplayPlan& plan) const;

private:
    struct Task {
        std::string text;
        std::string origin;
        std::optional<Amounts> start;  // as the wording fills the vessels, when it says
        WaterRules rules;
        std::uint64_t opening = 0;
        bool operator==(const Task&) const = default;
    };
    // Everything but the lines and the goal: what the window shows at one moment.
    struct Position {
        TBuckets buckets;
        TBuckets start;
        std::shared_ptr<const Task> task;
        int moves = 0;
        int replayNext = -1;  // next line of a running replay, always the route's end; -1 when none runs
        int selected = -1;
        int routeBegin = 0;   // first line of the moves made; they number `moves`
        Amounts origin{};     // the amounts those moves began from
        int replayBegin = 0;  // first line of this task's own; at most routeBegin
    };
    using Lines = CommandList::Lines;
    struct Goal {
        std::optional<SolverGoal> goal;
        bool fromTask = false;
        bool operator==(const Goal&) const = default;
    };
    // A change that is not one move (a reset, a load): rare, so kept whole.
    struct WholeChange {
        Position before;
        Position after;
        Lines linesBefore, linesAfter;  // lines replaced whole
        // Set when the change sets the goal (a task load).
        std::optional<Goal> goalBefore, goalAfter;
        RouteVisits otherRoute;  // the visits of the route on the side not entered
    };
    // Steps done or undone, the last one first to be taken; their whole changes beside them.
    struct History {
        std::vector<Step> steps;
        std::vector<WholeChange> wholes;
        void clear();
    };

    void startReplay(Report& report);
    // A new task or puzzle's own lines begin after the list's when moves were made on
    // the one before, and stay where they are else: an algorithm loaded before the task
    // was opened is for it.
    int ownLinesOfNext() const { return pos_.moves > 0 ? lines_.count() : pos_.replayBegin; }
    ReplayResult stepOnce(Report& report);
    // Moves `at` on by `op` (a pressed move when `flags` has Pressed, a replayed line
    // else; its line is in the list already) and returns the move's step.
    Step advance(Position& at, Operation op, std::uint8_t flags);
    // Keeps a move's step for undo, when a history is kept.
    void keep(const Step& step);
    // Room in the history for this many more moves, made before anything changes.
    void reserveSteps(std::size_t moves);
    // Moves made in a row as one change, each a step of its own for undo; `flags` as
    // advance's. The list, the selection and the listener hear of them once.
    void runMoves(std::span<const Operation> ops, std::uint8_t flags, Report& report);
    // Applies `change` forwards and keeps it for undo.
    void record(WholeChange change, Report& report);
    // Applies `change` forwards and starts the history afresh: nothing before it can be
    // undone (a replay's start, a new puzzle).
    void freshStart(WholeChange change, Report& report);
    // Takes the last step of `from` forwards (a redo) or back (an undo) onto `to`.
    void retrace(History& from, History& to, bool forwards, Report& report);
    // The move of `step` made (a pressed one's line put in; `step` filled in anew) or
    // taken back, the lines and the route following.
    void makeMove(Step& step, Report& report);
    void takeBack(const Step& step, Report& report);
    void enter(WholeChange& change, bool forwards, Report& report);
    void moveTo(const Position& pos, Report& report);
    // A whole change that leaves the position as it is, for a load or reset to fill in.
    WholeChange wholeChange() const;
    // The route starts afresh at line `begin` from the amounts `pos` holds.
    static void restartRoute(Position& pos, int begin);
    void notify(const Report& report);

    Position pos_;
    CommandList lines_;
    Goal goal_;
    History done_;
    History undone_;
    RouteVisits visits_;  // along the current route; kept only with the history
    Listener listener_;
    bool keepHistory_ = true;
    std::uint64_t routeVersion_ = 0;
    std::uint64_t openings_ = 0;
};

} // namespace litrion
