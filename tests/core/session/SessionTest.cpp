/*
 * Drives Session only through its public calls: single presses and whole solutions, undo and redo,
 * reset, loading tasks and algorithms, step-by-step and whole replays, and the route queries. Each
 * test checks the amounts, command lines, selection, move count, path and the Reports the session
 * sends to its listener. The default puzzle has capacities {8, 5, 3} and starts at {8, 0, 0}; most
 * worked numbers below are traced from there. Parameterised suites share the SessionTest fixture,
 * so every case starts from a fresh session. The RoutePath tests at the end check that a follower
 * copy stays equal to Session::path after every kind of change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ReplayPlan.h"
#include "RoutePath.h"
#include "Session.h"

using namespace litrion;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;
using Outcome = Session::ReplayOutcome;

namespace {

// Fills only Text and Capacities. BadLine keeps its default, which loadTask accepts; one test sets
// it to make the load fail.
TaskFile task(const char* text, Amounts capacities)
{
    TaskFile t;
    t.Text = text;
    t.Capacities = capacities;
    return t;
}

// A session whose reports are counted, as the window would receive them.
class SessionTest : public ::testing::Test {
protected:
    // Every report is kept in order, so a test can clear reports before an action and count
    // exactly what that action sent.
    SessionTest()
    {
        session.setListener([this](const Session::Report& report) { reports.push_back(report); });
    }

    void press(std::initializer_list<Operation> ops)
    {
        for (Operation op : ops)
            session.press(op);
    }
    // Copies the current command texts out of the list's store, so comparisons see a snapshot, not
    // the live list.
    Lines lines() const { return session.commands().lines().toVector(); }
    int selected() const { return session.commands().selected(); }

    Session session;
    std::vector<Session::Report> reports;
};

// ---- Buttons ---------------------------------------------------------------------------

struct PressCase {
    const char* what;
    // The default puzzle case relies on an empty Text, because Presses skips loadTask then.
    TaskFile task;  // loaded first when it has a text; the default puzzle otherwise
    std::vector<Operation> ops;
    // The amounts expected after every op has been pressed, refused ones included.
    Amounts after;
    Lines lines;
};

class Presses : public SessionTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, AppendTheirLineAndChangeTheAmounts)
{
    const PressCase& c = GetParam();
    if (!c.task.Text.empty())
        session.loadTask(c.task);
    for (Operation op : c.ops)
        session.press(op);
    EXPECT_EQ(session.amounts(), c.after);
    EXPECT_EQ(lines(), c.lines);
    // Each applied press appends one line and selects it, so the selection is the last index. With
    // no lines it is -1.
    EXPECT_EQ(selected(), static_cast<int>(c.lines.size()) - 1);
}

// Default-puzzle trace: A->B takes {8, 0, 0} to {3, 5, 0}, B->C gives {3, 2, 3}, and C->A gives
// {6, 2, 0}. On {9, 4, 0}, FillC and AtoC are refused, FillA gives 9, and AtoB leaves {5, 4, 0}.
// With only B at 0 capacity, the B moves are still recorded.
INSTANTIATE_TEST_SUITE_P(Session, Presses, ::testing::Values(
    PressCase{"three pours from the default puzzle", {}, {Operation::AtoB, Operation::BtoC, Operation::CtoA},
              {6, 2, 0}, {"A->B", "B->C", "C->A"}},
    PressCase{"a move that changes nothing is still recorded", {}, {Operation::FillA}, {8, 0, 0}, {"Наполни A"}},
    PressCase{"C absent: its moves are refused and leave no line", task("Два", {9, 4, 0}),
              {Operation::FillC, Operation::FillA, Operation::AtoC, Operation::AtoB}, {5, 4, 0},
              {"Наполни A", "A->B"}},
    PressCase{"B absent: its moves are not refused", task("Один", {7, 0, 0}),
              {Operation::FillB, Operation::FillA, Operation::AtoB}, {7, 0, 0}, {"Наполни B", "Наполни A", "A->B"}}
));

// A refused press must not touch the list, the move count or the listener. result.applied is the
// only sign that something was asked.
TEST_F(SessionTest, RefusedMoveChangesNothingAndReportsNothing)
{
    session.loadTask(task("Два", {9, 4, 0}));
    reports.clear();
    const Session::PressResult result = session.press(Operation::BtoC);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(session.movesMade(), 0);
}

TEST_F(SessionTest, LineIsAppendedBeforeTheAmountsChange)
{
    // Records the amounts at the moment the list reports an insertion. Seeing {8, 0, 0} there
    // proves the line went in before the pour changed the amounts.
    struct Watch : CommandListObserver {
        const Session* session = nullptr;
        std::vector<Amounts> seen;
        void linesInserted(int, int) override { seen.push_back(session->amounts()); }
    } watch;
    watch.session = &session;
    session.setLinesObserver(&watch);
    session.press(Operation::AtoB);
    EXPECT_THAT(watch.seen, ElementsAre(Amounts{8, 0, 0}));
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
}

// A shown solution of thousands of moves goes in as one change: one insertion for a list
// view, one report; each move can still be taken back alone.
TEST_F(SessionTest, AWholeSolutionIsPressedAsOneChange)
{
    // linesInserted receives the first and last index of the block. The test shows both ends are
    // inclusive.
    struct Watch : CommandListObserver {
        std::vector<std::pair<int, int>> appended;
        void linesInserted(int first, int last) override { appended.emplace_back(first, last); }
    } watch;
    session.setLinesObserver(&watch);
    // One move goes first, so the 3000 solution lines land at indexes 1 to 3000 in one block.
    session.press(Operation::AtoB);
    watch.appended.clear();
    reports.clear();
    std::vector<Operation> ops;
    for (int i = 0; i < 1000; ++i)
        ops.insert(ops.end(), {Operation::BtoC, Operation::CtoA, Operation::AtoB});
    session.pressAll(ops);
    EXPECT_THAT(watch.appended, ElementsAre(std::pair{1, 3000}));
    ASSERT_EQ(reports.size(), 1u);
    // A report for a batch carries no single move to judge.
    EXPECT_FALSE(reports[0].move.has_value());
    EXPECT_EQ(session.movesMade(), 3001);
    EXPECT_EQ(selected(), 3000);
    EXPECT_EQ(lines().back(), "A->B");
    // One undo takes back only the final A->B. The list drops to 3000 lines and the selection
    // moves to 2999.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(lines().size(), 3000u);
    EXPECT_EQ(selected(), 2999);

    // Without C the second move is refused: the solution stops before it.
    session.loadTask(task("Два", {5, 3, 0}));
    // With {5, 3, 0}, FillA gives {5, 0, 0}, AtoC is refused because C is absent, and the
    // following AtoB is never applied. Only one move counts.
    session.pressAll({Operation::FillA, Operation::AtoC, Operation::AtoB});
    EXPECT_EQ(session.amounts(), (Amounts{5, 0, 0}));
    EXPECT_EQ(session.movesMade(), 1);
}

TEST_F(SessionTest, EveryChangeIsReportedOnceWithWhatChanged)
{
    struct Case {
        const char* what;
        std::function<void(Session&)> act;
        // Flags that must be set in the report. Other flags may be set too.
        unsigned mustHave;
    };
    // The cases run in order on one session, so each acts on what the one before left. For
    // example, undo takes back the move, redo does it again, and run replays the algorithm loaded
    // just before.
    const std::vector<Case> cases = {
        {"move", [](Session& s) { s.press(Operation::AtoB); },
         Session::AmountsChanged | Session::LinesChanged | Session::SelectionChanged | Session::HistoryChanged},
        {"undo", [](Session& s) { s.undo(); }, Session::AmountsChanged | Session::LinesChanged | Session::HistoryChanged},
        {"redo", [](Session& s) { s.redo(); }, Session::AmountsChanged | Session::LinesChanged | Session::HistoryChanged},
        {"select", [](Session& s) { s.select(-1); }, Session::SelectionChanged},
        {"goal", [](Session& s) { s.setGoal(SolverGoal::anyVessel(4)); }, Session::GoalChanged},
        {"algorithm", [](Session& s) { s.loadAlgorithm({"A->B", "B->C"}); }, Session::LinesChanged},
        {"step", [](Session& s) { s.replayStep(); }, Session::AmountsChanged | Session::ReplayChanged},
        {"run", [](Session& s) { s.replayAll(); }, Session::AmountsChanged | Session::HistoryChanged},
        {"solution", [](Session& s) { s.pressAll({Operation::FillB, Operation::BtoC}); },
         Session::AmountsChanged | Session::LinesChanged | Session::SelectionChanged | Session::HistoryChanged},
        {"task", [](Session& s) { s.loadTask(task("Т", {9, 4, 0})); }, Session::PuzzleChanged | Session::AmountsChanged},
        {"reset", [](Session& s) { s.reset(); }, Session::LinesChanged | Session::HistoryChanged},
    };
    for (const Case& c : cases) {
        reports.clear();
        c.act(session);
        // Each action must produce exactly one report, however many parts of the state it changes.
        ASSERT_EQ(reports.size(), 1u) << c.what;
        // Masking with mustHave checks only the required bits, so extra flags do not fail the
        // case.
        EXPECT_EQ(reports[0].changes & c.mustHave, c.mustHave) << c.what;
    }
    // The task loaded earlier dropped the goal, so it is set again here. The three calls below
    // then each ask for what already holds and must send nothing.
    session.setGoal(SolverGoal::anyVessel(4));  // the task dropped it
    reports.clear();
    session.select(-1);  // already none
    session.setGoal(session.goal());  // the one it has
    session.redo();  // nothing to redo after a reset
    EXPECT_TRUE(reports.empty());
}

TEST_F(SessionTest, MoveReportCarriesTheMoveForAJudge)
{
    // From {8, 0, 0}, A->B pours 5 into B and leaves {3, 5, 0}. The report carries both states,
    // the op and replayed false, because it was pressed, not replayed.
    session.press(Operation::AtoB);
    ASSERT_TRUE(reports.back().move);
    EXPECT_EQ(reports.back().move->op, Operation::AtoB);
    EXPECT_EQ(reports.back().move->before, (Amounts{8, 0, 0}));
    EXPECT_EQ(reports.back().move->after, (Amounts{3, 5, 0}));
    EXPECT_FALSE(reports.back().move->replayed);
    session.undo();
    EXPECT_FALSE(reports.back().move) << "taking a move back is not a move";
}

TEST_F(SessionTest, MoveReportSaysHowManyMovesAgoTheRouteWasThere)
{
    // Reads how many moves ago the route last stood where the newest move left it. It is 0 for a
    // state not seen before, and -1 when the report has no move.
    const auto movesAgo = [this] { return reports.back().move ? reports.back().move->movesAgo : -1; };
    press({Operation::AtoB, Operation::BtoC});
    EXPECT_EQ(movesAgo(), 0) << "a state not met before";
    // Trace of path indexes: {3, 5, 0} was reached at 1, CtoB reaches it again at 3, so 3 - 1 = 2.
    session.press(Operation::CtoB);
    EXPECT_EQ(movesAgo(), 2) << "3 5 0 again";
    // {8, 0, 0} was the start at index 0 and is reached again at index 4.
    session.press(Operation::BtoA);
    EXPECT_EQ(movesAgo(), 4) << "back at the start: 8 0 0";
    // {3, 5, 0} stood at indexes 1 and 3. The latest one, 3, is used, and 5 - 3 = 2.
    session.press(Operation::AtoB);
    EXPECT_EQ(movesAgo(), 2) << "the latest visit counts";
    session.undo();
    session.redo();
    EXPECT_EQ(movesAgo(), 2) << "a redo is the same move";
    // After two undos the route has indexes 0 to 3. The undone visit of {8, 0, 0} at 4 is gone, so
    // BtoA measures from index 0 and gives 4.
    session.undo();
    session.undo();
    session.press(Operation::BtoA);
    EXPECT_EQ(movesAgo(), 4) << "moves taken back leave no visits behind";

    // Reset empties every vessel. FillA then reaches {8, 0, 0}, which the new route has not seen,
    // even though the old route started there.
    session.reset();
    session.press(Operation::FillA);
    EXPECT_EQ(movesAgo(), 0) << "a reset starts the route afresh";
    // Undoing FillA and then the reset restores the old five-state route. AtoB reaches {3, 5, 0}
    // at index 5, last seen at 3.
    session.undo();
    session.undo();  // the reset
    session.press(Operation::AtoB);
    EXPECT_EQ(movesAgo(), 2) << "undoing the reset brings the earlier route back";
}

TEST_F(SessionTest, AReplayedRunRemembersItsRouteForTheNextMove)
{
    // replayAll starts from {8, 0, 0} and passes {3, 5, 0}, {3, 2, 3} and {6, 2, 0}. AtoB from {6,
    // 2, 0} pours 3 and reaches {3, 5, 0} at index 4, first seen at index 1.
    session.loadAlgorithm(LineStore{"A->B", "B->C", "C->A"});
    session.replayAll();
    session.press(Operation::AtoB);
    ASSERT_TRUE(reports.back().move);
    EXPECT_EQ(reports.back().move->movesAgo, 3) << "3 5 0 after line 1";
    EXPECT_EQ(session.path().size(), 5u);
    EXPECT_EQ(session.path()[2], (Amounts{3, 2, 3}));
}

// ---- Undo and redo ---------------------------------------------------------------------

TEST_F(SessionTest, UndoAndRedoRestoreAmountsLinesAndSelectionExactly)
{
    const std::vector<Operation> ops = {Operation::FillA, Operation::AtoB, Operation::BtoC, Operation::FillC,
                                        Operation::CtoA};
    // states[i] holds the amounts after i moves, so it must equal the whole path.
    std::vector<Amounts> states{session.amounts()};
    for (Operation op : ops) {
        session.press(op);
        states.push_back(session.amounts());
    }
    const Lines all = lines();
    EXPECT_EQ(session.path(), states);
    // Each undo must restore the amounts after i moves and cut the list back to its first i lines.
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(session.amounts(), states[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + i)) << i;
        EXPECT_EQ(session.movesMade(), i);
    }
    // With every move taken back there is nothing left to undo, and no line is left to select.
    EXPECT_FALSE(session.undo());
    EXPECT_EQ(selected(), -1);
    // Two redos bring back two moves, their two lines, the selection of the second line and the
    // first three path states.
    session.redo();
    session.redo();
    EXPECT_EQ(session.amounts(), states[2]);
    EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + 2));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(session.path(), std::vector<Amounts>(states.begin(), states.begin() + 3));
    session.press(Operation::EmptyA);
    EXPECT_FALSE(session.canRedo()) << "a new move drops what could be redone";
}

// ---- Fresh starts ----------------------------------------------------------------------

TEST_F(SessionTest, ResetEmptiesEveryVesselAndTheListButKeepsCapacitiesTextAndGoal)
{
    session.loadTask(task("Задача", {9, 4, 0}));
    // A goal set after the load, which reset must keep.
    session.setGoal(SolverGoal::anyVessel(6));
    press({Operation::FillA, Operation::AtoB});
    session.reset();
    EXPECT_EQ(session.amounts(), (Amounts{0, 0, 0}));
    EXPECT_EQ(session.capacities(), (Amounts{9, 4, 0}));
    // After a reset, the puzzle start is the emptied state now shown, so a replay would begin from
    // {0, 0, 0}.
    EXPECT_EQ(session.puzzleStart(), session.buckets());
    EXPECT_EQ(session.taskText(), "Задача");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(session.goal(), SolverGoal::anyVessel(6));
    EXPECT_EQ(session.movesMade(), 0);
    EXPECT_EQ(session.path(), std::vector<Amounts>{session.amounts()}) << "the moves start afresh";
}

// The default puzzle starts with A full, yet a reset still gives {0, 0, 0} rather than its start.
TEST_F(SessionTest, DefaultPuzzleResetEmptiesAToo)
{
    session.reset();
    EXPECT_EQ(session.amounts(), (Amounts{0, 0, 0}));
    EXPECT_EQ(session.capacities(), (Amounts{8, 5, 3}));
}

TEST_F(SessionTest, LoadingATaskKeepsTheLinesAndDropsTheGoal)
{
    press({Operation::AtoB});
    session.setGoal(SolverGoal::anyVessel(6));
    // A loaded task starts with empty vessels and no moves counted. The lines from earlier stay in
    // the list.
    ASSERT_TRUE(session.loadTask(task("Большие", {9, 4, 0})));
    EXPECT_FALSE(session.goal()) << "6 would fit 9, but it was the goal of another task";
    EXPECT_EQ(lines(), Lines{"A->B"});
    EXPECT_EQ(session.amounts(), (Amounts{0, 0, 0}));
    EXPECT_EQ(session.taskText(), "Большие");
    EXPECT_EQ(session.movesMade(), 0);
    ASSERT_TRUE(session.loadTask(task("Малые", {3, 2, 0})));

    TaskFile bad = task("Плохое", {1, 1, 1});
    // Marking a bad line makes loadTask return false. The check after it shows the session keeps
    // the previous task whole and sends no report.
    bad.BadLine = 2;
    reports.clear();
    EXPECT_FALSE(session.loadTask(bad));
    EXPECT_EQ(session.capacities(), (Amounts{3, 2, 0}));
    EXPECT_EQ(session.taskText(), "Малые");
    EXPECT_TRUE(reports.empty());
}

TEST_F(SessionTest, LoadingAnAlgorithmReplacesTheListWithoutReplaying)
{
    press({Operation::AtoB});
    // The lines go in as given, including an empty line and one that is no command. They are not
    // replayed, so amounts stay at {3, 5, 0} and moves at 0.
    session.loadAlgorithm({"B->C", "", "пей"});
    EXPECT_EQ(lines(), (Lines{"B->C", "", "пей"}));
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
    EXPECT_EQ(session.movesMade(), 0);
    EXPECT_FALSE(session.replaying());
    session.press(Operation::EmptyA);
    EXPECT_EQ(lines().back(), "Вылей A") << "a move appends after the loaded lines";
}

// ---- Taking a reset or a load back -----------------------------------------------------

struct TakeBackCase {
    const char* what;
    // An action that replaces several things at once and must be taken back by a single undo.
    std::function<void(Session&)> slip;
};

class TakeBack : public SessionTest, public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(TakeBack, UndoReturnsLinesAmountsTaskAndGoalAndRedoDoesItAgain)
{
    // The second argument becomes taskOrigin, so the snapshot also checks that undo restores where
    // the task came from.
    session.loadTask(task("Задача", {8, 5, 3}), "/tasks/t1.ltsk");
    session.setGoal(SolverGoal::anyVessel(4));
    press({Operation::FillA, Operation::AtoB, Operation::BtoC});
    session.select(1);
    // Everything an undo of the slip must put back exactly. The defaulted == compares all the
    // fields in one go.
    struct Seen {
        Lines lines;
        int selected;
        Amounts amounts, capacities;
        TBuckets start;
        std::string text, origin;
        std::optional<SolverGoal> goal;
        int moves;
        std::vector<Amounts> path;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [&] {
        return Seen{lines(), selected(), session.amounts(), session.capacities(), session.puzzleStart(),
                    session.taskText(), session.taskOrigin(), session.goal(), session.movesMade(), session.path()};
    };
    const Seen before = seen();
    GetParam().slip(session);
    const Seen after = seen();
    // Each slip must change something, or the undo check below would pass trivially.
    ASSERT_NE(after, before);
    EXPECT_EQ(after.moves, 0);

    reports.clear();
    // One undo restores the whole snapshot and sends one report without a move.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(seen(), before);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].move) << "taking a slip back is no move to judge";
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(seen(), after);
    // The first undo takes back the redone slip and the second takes back BtoC. {3, 2, 3} returns
    // to {3, 5, 0} with two moves left.
    session.undo();
    session.undo();
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0})) << "the moves before the slip are taken back in turn";
    EXPECT_EQ(session.movesMade(), 2);
}

INSTANTIATE_TEST_SUITE_P(Session, TakeBack, ::testing::Values(
    TakeBackCase{"reset", [](Session& s) { s.reset(); }},
    TakeBackCase{"a task that drops the goal", [](Session& s) { s.loadTask(task("Малые", {3, 2, 0}), "/m.ltsk"); }},
    TakeBackCase{"an algorithm", [](Session& s) { s.loadAlgorithm({"C->A", "пей"}); }}
));

TEST_F(SessionTest, AMoveAfterAResetDropsTheWayBack)
{
    press({Operation::AtoB});
    // The reset itself is an undoable step. The FillB that follows clears the redo history.
    session.reset();
    session.press(Operation::FillB);
    EXPECT_FALSE(session.canRedo());
    // The first undo takes back FillB and the second the reset, bringing back the A->B line and
    // {3, 5, 0}.
    session.undo();
    session.undo();
    EXPECT_EQ(lines(), Lines{"A->B"});
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
}

// ---- Replay ----------------------------------------------------------------------------

struct StepCase {
    const char* what;
    Lines lines;
    TaskFile task;
    // One expected ReplayResult per replayStep call, the last with ended set.
    std::vector<Session::ReplayResult> steps;  // what each F8 gives
    Amounts after;
};

class ReplaySteps : public SessionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ReplaySteps, GoLineByLineFromThePuzzleStart)
{
    const StepCase& c = GetParam();
    if (!c.task.Text.empty())
        session.loadTask(c.task);
    // FillB moves the amounts away from the puzzle start. A replay that began from the current
    // amounts would give different numbers.
    session.press(Operation::FillB);  // not part of the start
    session.loadAlgorithm(c.lines);
    int applied = 0;
    for (const Session::ReplayResult& expected : c.steps) {
        const Session::ReplayResult step = session.replayStep();
        EXPECT_EQ(step.outcome, expected.outcome) << c.what << " line " << expected.line;
        EXPECT_EQ(step.line, expected.line) << c.what;
        EXPECT_EQ(step.ended, expected.ended) << c.what << " line " << expected.line;
        // Finished reports line -1, which selects nothing, so the selection is only checked for a
        // real line.
        if (step.line >= 0) {
            EXPECT_EQ(selected(), step.line) << c.what;
        }
        // The bool adds 1 only for an applied step.
        applied += step.outcome == Outcome::Applied;
        EXPECT_EQ(session.movesMade(), applied) << "every replayed line is a move made";
    }
    EXPECT_EQ(session.amounts(), c.after) << c.what;
    EXPECT_EQ(lines(), c.lines) << "a replay records nothing";
    EXPECT_FALSE(session.replaying());
}

// F9 worked out beside the window and taken in at once ends as the steps end.
TEST_P(ReplaySteps, ARunEndsWhereTheStepsEnd)
{
    const StepCase& c = GetParam();
    if (!c.task.Text.empty())
        session.loadTask(c.task);
    session.press(Operation::FillB);
    session.loadAlgorithm(c.lines);
    // The plan is worked out outside the session from the puzzle start and the current lines.
    // applyReplay then takes it in one call, as a background F9 would.
    const ReplayPlan plan = planReplay(session.puzzleStart(), session.commands().lines());
    const Session::ReplayResult run = session.applyReplay(plan);
    const Session::ReplayResult& last = c.steps.back();
    EXPECT_EQ(run.outcome, last.outcome) << c.what;
    EXPECT_EQ(run.line, last.line) << c.what;
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(session.amounts(), c.after) << c.what;
    // Each planned move counts as a move made, so a run stopped early counts only the lines before
    // the stop.
    EXPECT_EQ(session.movesMade(), static_cast<int>(plan.moves.size()));
    if (last.line >= 0) {
        EXPECT_EQ(selected(), last.line) << c.what;
    }
    EXPECT_FALSE(session.replaying());
}

// First case: {8, 0, 0} becomes {3, 5, 0}, then {3, 2, 3}. The refused case on {5, 3, 0} fills A
// to 5 and stops at A->C, since C is absent. An empty list finishes at once, yet the amounts still
// return to the start {8, 0, 0} rather than the {8, 5, 0} left by FillB.
INSTANTIATE_TEST_SUITE_P(Session, ReplaySteps, ::testing::Values(
    StepCase{"to the end", {"A->B", "B->C"}, {},
             {{Outcome::Applied, 0, false}, {Outcome::Applied, 1, true}}, {3, 2, 3}},
    StepCase{"stops at a line that is not a command", {"A->B", "B->C", "пей", "C->A"}, {},
             {{Outcome::Applied, 0, false}, {Outcome::Applied, 1, false}, {Outcome::NotACommand, 2, true}},
             {3, 2, 3}},
    StepCase{"stops at a refused move", {"Наполни A", "A->C", "A->B"}, task("Два", {5, 3, 0}),
             {{Outcome::Applied, 0, false}, {Outcome::Refused, 1, true}}, {5, 0, 0}},
    StepCase{"an empty list finishes at once", {}, {}, {{Outcome::Finished, -1, true}}, {8, 0, 0}}
));

TEST_F(SessionTest, UndoDuringAReplayStepsBackOneLine)
{
    session.loadAlgorithm({"A->B", "B->C", "C->A"});
    session.replayStep();
    session.replayStep();
    EXPECT_EQ(session.amounts(), (Amounts{3, 2, 3}));
    EXPECT_EQ(session.movesMade(), 2);

    // Undo takes back the second replayed line, {3, 2, 3} back to {3, 5, 0}. The replay stays open
    // with that line next.
    session.undo();
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
    EXPECT_EQ(selected(), 0) << "the selection moves back with the line";
    EXPECT_EQ(session.movesMade(), 1);
    EXPECT_TRUE(session.replaying());
    const Session::ReplayResult again = session.replayStep();
    EXPECT_EQ(again.line, 1) << "the line taken back comes next";
    EXPECT_EQ(session.amounts(), (Amounts{3, 2, 3}));

    // Two more undos take back both replayed lines. The loaded lines stay, since a replay never
    // added any.
    session.undo();
    session.undo();
    EXPECT_EQ(session.amounts(), (Amounts{8, 0, 0}));
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(lines().size(), 3u);
    // Redo repeats the first replayed line and selects it again.
    session.redo();
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
}

TEST_F(SessionTest, MovePressedDuringAReplayEndsItAndGoesWhereTheReplayStands)
{
    session.loadAlgorithm({"A->B", "B->C", "C->A"});
    session.replayStep();
    session.replayStep();
    const Session::PressResult result = session.press(Operation::FillA);
    EXPECT_TRUE(result.endedReplay);
    EXPECT_EQ(result.replayLine, 2);
    EXPECT_FALSE(session.replaying());
    EXPECT_EQ(session.amounts(), (Amounts{8, 2, 3}));
    EXPECT_EQ(lines(), (Lines{"A->B", "B->C", "Наполни A", "C->A"})) << "the line not replayed stays, after the move";
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(session.movesMade(), 3);
    EXPECT_EQ(session.routeEnd(), 3);
    EXPECT_EQ(session.path(), (std::vector<Amounts>{{8, 0, 0}, {3, 5, 0}, {3, 2, 3}, {8, 2, 3}}));

    session.undo();
    EXPECT_TRUE(session.replaying()) << "taking the move back returns to the replay";
    EXPECT_EQ(lines(), (Lines{"A->B", "B->C", "C->A"}));
    EXPECT_EQ(session.replayStep().line, 2);
    EXPECT_FALSE(session.press(Operation::FillA).endedReplay) << "the replay had ended at its last line";
    EXPECT_EQ(lines().back(), "Наполни A");
}

// ---- The route: the lines of what the vessels show -------------------------------------

struct RouteCase {
    const char* what;
    std::function<void(Session&)> script;
    // Half-open: begin is the first route line and end is one past the last.
    int begin, end;       // the route's lines
    // Whether the route's origin is the puzzle start rather than amounts left by earlier moves.
    bool fromStart;
    Lines lines;          // the whole list
};

class Routes : public SessionTest, public ::testing::WithParamInterface<RouteCase> {};

// Whatever the pupil did, the route's lines replayed from where it began pass through
// every state the moves passed through and end at what the vessels show.
TEST_P(Routes, ReplayedFromTheirOriginReachTheScreen)
{
    const RouteCase& c = GetParam();
    session.loadTask(task("Задача", {8, 5, 3}));
    c.script(session);
    EXPECT_EQ(lines(), c.lines) << c.what;
    EXPECT_EQ(session.routeBegin(), c.begin) << c.what;
    EXPECT_EQ(session.routeEnd(), c.end) << c.what;
    EXPECT_EQ(session.routeFromStart(), c.fromStart) << c.what;
    // The list is the route only when the route starts at the puzzle start and covers every line.
    EXPECT_EQ(session.listIsRoute(), c.fromStart && c.begin == 0 && c.end == static_cast<int>(c.lines.size())) << c.what;
    EXPECT_EQ(session.routeOrigin(), session.path().front()) << c.what;

    // A second session with the same capacities starts at routeOrigin's amounts. Replaying
    // routeLines from there must pass through the same states, because a replay starts from the
    // puzzle start.
    Session again;
    TBuckets from = session.puzzleStart();
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i].Water = session.routeOrigin()[i];
    again.setPuzzle(from);
    again.loadAlgorithm(session.routeLines());
    again.replayAll();
    EXPECT_EQ(again.path(), session.path()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Session, Routes, ::testing::Values(
    RouteCase{"moves", [](Session& s) { s.press(Operation::FillA); s.press(Operation::AtoB); },
              0, 2, true, {"Наполни A", "A->B"}},
    RouteCase{"a task loaded after moves",
              [](Session& s) {
                  // The route starts after the new task is loaded, so only FillB at index 1
                  // belongs to it.
                  s.press(Operation::FillA);
                  s.loadTask(task("Другая", {9, 4, 0}));
                  s.press(Operation::FillB);
              },
              1, 2, true, {"Наполни A", "Наполни B"}},
    RouteCase{"an algorithm loaded, then moves",
              [](Session& s) { s.loadAlgorithm({"Наполни C", "пей"}); s.press(Operation::FillB); },
              2, 3, true, {"Наполни C", "пей", "Наполни B"}},
    RouteCase{"an algorithm loaded with water in the vessels",
              [](Session& s) { s.press(Operation::FillA); s.loadAlgorithm({"Наполни C"}); s.press(Operation::AtoB); },
              1, 2, false, {"Наполни C", "A->B"}},
    RouteCase{"two steps of a replay, then a move",
              [](Session& s) {
                  s.loadAlgorithm({"Наполни A", "A->B", "B->C", "Вылей C"});
                  s.replayStep();
                  s.replayStep();
                  s.press(Operation::EmptyB);
              },
              0, 3, true, {"Наполни A", "A->B", "Вылей B", "B->C", "Вылей C"}},
    RouteCase{"an undo during a replay, then a move",
              [](Session& s) {
                  s.loadAlgorithm({"Наполни A", "A->B", "B->C"});
                  s.replayStep();
                  s.replayStep();
                  s.undo();
                  s.press(Operation::AtoC);
              },
              0, 2, true, {"Наполни A", "A->C", "A->B", "B->C"}},
    RouteCase{"a replay stopped at a bad line, then a move",
              [](Session& s) {
                  // The run stops at the line that is no command, index 1. AtoC is inserted before
                  // it.
                  s.loadAlgorithm({"Наполни A", "пей", "A->B"});
                  s.replayAll();
                  s.press(Operation::AtoC);
              },
              0, 2, true, {"Наполни A", "A->C", "пей", "A->B"}},
    RouteCase{"a reset", [](Session& s) { s.press(Operation::FillB); s.reset(); s.press(Operation::FillC); },
              0, 1, true, {"Наполни C"}},
    RouteCase{"a solution pressed during a replay",
              [](Session& s) {
                  // Both solution moves go in after the one replayed line, as one block.
                  s.loadAlgorithm({"Наполни A", "Вылей A"});
                  s.replayStep();
                  s.pressAll({Operation::AtoB, Operation::BtoC});
              },
              0, 3, true, {"Наполни A", "A->B", "B->C", "Вылей A"}},
    RouteCase{"a move taken back and done again",
              [](Session& s) {
                  // FillA and AtoB are taken back, then FillA is redone. The route is that one
                  // line after the loaded one.
                  s.loadAlgorithm({"Вылей A"});
                  s.press(Operation::FillA);
                  s.press(Operation::AtoB);
                  s.undo();
                  s.undo();
                  s.redo();
              },
              1, 2, true, {"Вылей A", "Наполни A"}}
));

TEST_F(SessionTest, RunReplaysEverythingAsOneChangeAndEachLineCanBeTakenBack)
{
    // These two presses leave {3, 2, 3}. The run below starts from {8, 0, 0} instead: FillA keeps
    // it, A->B gives {3, 5, 0}, and B->C gives {3, 2, 3} again.
    press({Operation::AtoB, Operation::BtoC});
    session.loadAlgorithm({"Наполни A", "A->B", "B->C"});
    reports.clear();
    const Session::ReplayResult result = session.replayAll();
    EXPECT_EQ(result.outcome, Outcome::Applied);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(reports.size(), 1u);
    // The single report for the run carries no move.
    EXPECT_FALSE(reports[0].move) << "a run is more than one move";
    EXPECT_EQ(session.amounts(), (Amounts{3, 2, 3}));
    EXPECT_EQ(session.movesMade(), 3);
    EXPECT_EQ(selected(), 2);
    // Undo takes back only the run's last line, B->C.
    session.undo();
    EXPECT_EQ(session.amounts(), (Amounts{3, 5, 0}));
    EXPECT_EQ(selected(), 1);

    // A run always begins afresh, even in the middle of a step-by-step replay.
    EXPECT_EQ(session.replayAll().line, 2);
    // The run restarts from the first line, so the count is 3 again, not 2 plus 3.
    EXPECT_EQ(session.movesMade(), 3);
}

// Counts what the command list tells a view.
struct ListEvents : CommandListObserver {
    int selections = 0;
    int resets = 0;
    void selectionChanged(int) override { ++selections; }
    void linesChanged() override { ++resets; }
};

TEST_F(SessionTest, ALongRunTellsTheListOnceNotLineByLine)
{
    // Alternating A->B and B->A keep every line applicable, so the run reaches index 4999.
    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(i % 2 == 0 ? "A->B" : "B->A");
    session.loadAlgorithm(many);
    ListEvents events;
    session.setLinesObserver(&events);
    reports.clear();
    const Session::ReplayResult result = session.replayAll();
    session.setLinesObserver(nullptr);
    EXPECT_EQ(result.line, 4999);
    EXPECT_EQ(events.selections, 1) << "a view scrolls once, to where the run ended";
    EXPECT_EQ(events.resets, 0);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(session.movesMade(), 5000);
}

TEST_F(SessionTest, APlanMadeForOtherLinesOrGivenUpIsWorkedOutAgain)
{
    session.loadAlgorithm({"A->B"});
    // A plan made for a single A->B line, which no longer matches once the lines are replaced
    // below.
    const ReplayPlan stale = planReplay(session.puzzleStart(), session.commands().lines());
    ReplayPlan cancelled = stale;
    cancelled.cancelled = true;
    cancelled.moves.clear();
    // The flag is set before planning starts, so planReplay gives up and marks the plan cancelled.
    std::atomic<bool> stop{true};
    const ReplayPlan givenUp = planReplay(session.puzzleStart(), session.commands().lines(), 0, &stop);
    EXPECT_TRUE(givenUp.cancelled);

    session.loadAlgorithm({"Наполни C", "C->B"});
    // Both a plan for other lines and a cancelled one are ignored. The result follows the current
    // lines: FillC from {8, 0, 0} gives {8, 0, 3}, and C->B gives {8, 3, 0}.
    for (const ReplayPlan* plan : {&stale, static_cast<const ReplayPlan*>(&cancelled)}) {
        const Session::ReplayResult result = session.applyReplay(*plan);
        EXPECT_EQ(result.line, 1);
        EXPECT_EQ(session.amounts(), (Amounts{8, 3, 0}));
    }
}

TEST_F(SessionTest, ReplayStartsFromTheTaskStartNotFromTheCurrentAmounts)
{
    session.loadTask(task("Т", {9, 4, 0}));
    // These presses leave {5, 4, 0}.
    press({Operation::FillA, Operation::AtoB});
    session.loadAlgorithm({"Наполни B"});
    // The replay starts from {0, 0, 0}, where the task started. FillB gives {0, 4, 0} and the path
    // restarts with those two states.
    session.replayStep();
    EXPECT_EQ(session.amounts(), (Amounts{0, 4, 0}));
    EXPECT_EQ(session.path(), (std::vector<Amounts>{{0, 0, 0}, {0, 4, 0}}));
}

// F9 and F8 replay this task's own lines: the moves made on it since it was opened, reset
// or replayed, or an algorithm loaded for it; never the lines of an earlier task above them.
struct OwnLinesCase {
    const char* what;
    // "task A", "task B": opened; "algorithm L|L…": loaded; "reset", "undo", "run"; else a command pressed.
    std::vector<std::string> script;
    // Index of the first line that belongs to the current task's own replay.
    int replayBegin;
    Lines replayed;  // the route after the replay
};

class OwnLines : public SessionTest, public ::testing::WithParamInterface<OwnLinesCase> {};

// TaskA has capacities {4, 3, 0} and TaskB {3, 5, 0}. Both leave C absent, so a FillC press on
// them is refused and leaves no line.
const TaskFile TaskA = task("Отмерьте 2 л", {4, 3, 0});
const TaskFile TaskB = task("Отмерьте 4 л", {3, 5, 0});

TEST_P(OwnLines, AreWhatAReplayTakes)
{
    const OwnLinesCase& c = GetParam();
    for (const std::string& step : c.script) {
        if (step == "task A" || step == "task B") {
            session.loadTask(step == "task A" ? TaskA : TaskB);
        } else if (step.starts_with("algorithm ")) {
            Lines algorithm;
            // Skips the ten characters of "algorithm " and cuts the rest at each '|'. The last
            // piece runs to the end, so "algorithm x|y" gives x and y. Searching bytes works here
            // because '|' is ASCII.
            for (std::size_t from = 10, bar; from <= step.size(); from = bar + 1) {
                bar = std::min(step.find('|', from), step.size());
                algorithm.push_back(step.substr(from, bar - from));
            }
            session.loadAlgorithm(LineStore(algorithm));
        } else if (step == "reset") {
            session.reset();
        } else if (step == "undo") {
            session.undo();
        } else if (step == "run") {
            session.replayAll();
        } else {
            // Any other step is parsed as a command text and must name an operation.
            const std::optional<Operation> op = operationFromText(step);
            ASSERT_TRUE(op) << step;
            session.press(*op);
        }
    }
    EXPECT_EQ(session.replayBegin(), c.replayBegin) << c.what;
    const Lines before = lines();
    // A whole run first, then a step-by-step replay. The loop stops on the first step that is not
    // applied or once the replay has ended at its last line.
    for (const bool stepwise : {false, true}) {
        if (stepwise) {
            while (session.replayStep().outcome == Outcome::Applied && session.replaying()) {
            }
        } else {
            session.replayAll();
        }
        EXPECT_EQ(lines(), before) << c.what << ": a replay changes no line";
        EXPECT_EQ(session.routeLines().toVector(), c.replayed) << c.what << (stepwise ? ", step by step" : "");
        EXPECT_EQ(session.routeBegin(), c.replayBegin) << c.what;
        EXPECT_EQ(session.replayBegin(), c.replayBegin) << c.what;
    }
}

// Each script names which lines a replay takes. For example, in the first one TaskA's two lines
// sit at 0 and 1, so TaskB's own lines start at 2. Opening a task again moves the start past the
// lines above. Undoing an opening returns to the earlier task's start.
INSTANTIATE_TEST_SUITE_P(Session, OwnLines, ::testing::Values(
    OwnLinesCase{"moves below an earlier task's",
                 {"task A", "Наполни B", "B->A", "task B", "Наполни B", "B->A", "Вылей A"}, 2,
                 {"Наполни B", "B->A", "Вылей A"}},
    OwnLinesCase{"the same task opened again", {"task B", "Наполни A", "task B", "Наполни B"}, 1, {"Наполни B"}},
    OwnLinesCase{"a task opened with no moves on the one before",
                 {"task A", "Наполни A", "task B", "task A", "Наполни B"}, 1, {"Наполни B"}},
    OwnLinesCase{"no moves yet: nothing to replay", {"task A", "Наполни A", "task B"}, 1, {}},
    OwnLinesCase{"an algorithm loaded, then its task opened", {"algorithm Наполни B|B->A", "task B"}, 0,
                 {"Наполни B", "B->A"}},
    OwnLinesCase{"an algorithm loaded after moves of another task",
                 {"task A", "Наполни A", "task B", "algorithm Наполни A"}, 0, {"Наполни A"}},
    OwnLinesCase{"a replay, then a task opened and moves",
                 {"task B", "algorithm Наполни A|A->B", "run", "task A", "Наполни A"}, 2, {"Наполни A"}},
    OwnLinesCase{"an earlier task's lines, then a reset",
                 {"task A", "Наполни A", "task B", "Наполни A", "reset", "Наполни B"}, 0, {"Наполни B"}},
    OwnLinesCase{"the opening undone", {"task A", "Наполни A", "task B", "undo"}, 0, {"Наполни A"}},
    OwnLinesCase{"a replay stopped at a bad line, then a move",
                 {"task A", "Наполни A", "task B", "Наполни B", "B->A", "run", "Наполни C", "Вылей A"}, 1,
                 {"Наполни B", "B->A", "Вылей A"}}
), [](const ::testing::TestParamInfo<OwnLinesCase>& info) { return "case" + std::to_string(info.index); });

// A replay worked out beforehand with what undo keeps of it is taken back exactly as one
// replayed line by line: the same amounts, selection, replay cursor and word on each move.
TEST_F(SessionTest, APlannedReplayIsTakenBackAsOneMadeStepByStep)
{
    // Commands that always parse, so the random algorithms differ only in which moves apply.
    const char* const commands[] = {"Наполни A", "A->B", "B->C", "C->A", "Вылей B", "A->C", "Наполни B", "B->A"};
    std::uint32_t seed = 7;
    for (int round = 0; round < 20; ++round) {
        Lines algorithm;
        for (int i = 0; i < 40; ++i) {
            // A fixed linear congruential sequence, so every run builds the same 20 algorithms.
            // The upper bits pick the command.
            seed = seed * 1664525u + 1013904223u;
            algorithm.push_back(commands[(seed >> 16) % std::size(commands)]);
        }
        Session planned;
        Session stepped;
        std::vector<Session::Report> plannedReports;
        std::vector<Session::Report> steppedReports;
        planned.setListener([&](const Session::Report& r) { plannedReports.push_back(r); });
        stepped.setListener([&](const Session::Report& r) { steppedReports.push_back(r); });
        // Both sessions get identical history: a move on an earlier task sits above the algorithm,
        // so replayBegin is past it, and a selection is set before replaying.
        for (Session* s : {&planned, &stepped}) {
            s->loadTask(TaskA);
            s->press(Operation::FillA);
            s->loadTask(task("Т", {8, 5, 3}));
            s->loadAlgorithm(LineStore(algorithm));
            s->select(3);
        }
        // The replay is planned from replayBegin under the session's rules. The final true asks
        // for undo history, which must hold one entry per planned move.
        ReplayPlan plan = planReplay(planned.puzzleStart(), planned.commands().lines(),
            static_cast<std::size_t>(planned.replayBegin()), nullptr, nullptr, planned.rules(), true);
        ASSERT_EQ(plan.history.size(), plan.moves.size());
        planned.applyReplay(std::move(plan));
        while (stepped.replayStep().outcome == Outcome::Applied && stepped.replaying()) {
        }
        ASSERT_EQ(planned.movesMade(), stepped.movesMade()) << round;
        ASSERT_EQ(planned.path(), stepped.path()) << round;
        plannedReports.clear();
        steppedReports.clear();
        // Both sessions are taken back in lockstep. After each undo the amounts, selection, open
        // replay and route end must match.
        while (stepped.canUndo()) {
            ASSERT_TRUE(planned.undo());
            stepped.undo();
            ASSERT_EQ(planned.amounts(), stepped.amounts()) << round;
            ASSERT_EQ(planned.commands().selected(), stepped.commands().selected()) << round;
            ASSERT_EQ(planned.replaying(), stepped.replaying()) << round;
            ASSERT_EQ(planned.routeEnd(), stepped.routeEnd()) << round;
        }
        EXPECT_FALSE(planned.canUndo());
        // On the way forward again, each redone move must report the same movesAgo in both
        // sessions.
        while (stepped.canRedo()) {
            ASSERT_TRUE(planned.redo());
            stepped.redo();
            ASSERT_TRUE(plannedReports.back().move && steppedReports.back().move);
            EXPECT_EQ(plannedReports.back().move->movesAgo, steppedReports.back().move->movesAgo) << round;
        }
        // Back where the replay ended, a move judged against the whole route alike.
        for (Session* s : {&planned, &stepped})
            s->press(Operation::EmptyA);
        // A fresh move after the redos must be judged against the same route in both.
        EXPECT_EQ(plannedReports.back().move->movesAgo, steppedReports.back().move->movesAgo) << round;
    }
}

// ---- The path followed move by move ----------------------------------------------------

// A copy that follows one move at a time must still be the session's path after every
// kind of change: a move taken back after a reset was undone, a replay that starts afresh
// with its first line, a step that adds one move to a route begun elsewhere.
TEST(RoutePathTest, StaysThePathThroughEveryKindOfChange)
{
    struct Step {
        const char* what;
        std::function<void(Session&)> act;
    };
    const std::vector<Step> steps = {
        {"move", [](Session& s) { s.press(Operation::FillA); }},
        {"move", [](Session& s) { s.press(Operation::AtoB); }},
        {"undo", [](Session& s) { s.undo(); }},
        {"other move", [](Session& s) { s.press(Operation::AtoC); }},
        {"redo refused", [](Session& s) { s.redo(); }},
        {"reset", [](Session& s) { s.reset(); }},
        {"move after reset", [](Session& s) { s.press(Operation::FillB); }},
        {"undo move", [](Session& s) { s.undo(); }},
        {"undo reset", [](Session& s) { s.undo(); }},
        {"undo move before reset", [](Session& s) { s.undo(); }},
        {"redo", [](Session& s) { s.redo(); }},
        {"solution", [](Session& s) { s.pressAll({Operation::FillB, Operation::BtoC, Operation::FillB}); }},
        {"algorithm", [](Session& s) { s.loadAlgorithm({"Наполни A", "A->C", "Вылей C"}); }},
        {"replay step from the start", [](Session& s) { s.replayStep(); }},
        {"replay step", [](Session& s) { s.replayStep(); }},
        {"move in the replay", [](Session& s) { s.press(Operation::FillB); }},
        {"undo", [](Session& s) { s.undo(); }},
        {"undo", [](Session& s) { s.undo(); }},
        {"whole replay", [](Session& s) { s.replayAll(); }},
        {"task", [](Session& s) { s.loadTask(task("Два", {9, 4, 0})); }},
        {"move", [](Session& s) { s.press(Operation::FillA); }},
        {"undo task and move", [](Session& s) { s.undo(); s.undo(); }},
        {"undo", [](Session& s) { s.undo(); }},
    };
    // follow is called once before any change and then after each step. Each call must leave
    // states() equal to the session's path.
    Session session;
    RoutePath path;
    path.follow(session);
    for (const Step& step : steps) {
        step.act(session);
        path.follow(session);
        EXPECT_EQ(path.states(), session.path()) << step.what;
    }
}

TEST(RoutePathTest, ChangesGoneByUnseenAreCaughtUpWhole)
{
    Session session;
    RoutePath path;
    // The copy learns the one-move path, then forget is called before the session changes.
    session.press(Operation::FillA);
    path.follow(session);
    path.forget();
    session.undo();
    // Undo and a different press leave the move count as the copy has it, so only the states
    // differ.
    session.press(Operation::FillC);  // as many moves as the copy has, but other ones
    // The change is reported as Replaced and the whole path is copied in.
    EXPECT_EQ(path.follow(session), RoutePath::Change::Replaced);
    EXPECT_EQ(path.states(), session.path());
    EXPECT_EQ(path.follow(session), RoutePath::Change::None) << "nothing changed since";
}

} // namespace
