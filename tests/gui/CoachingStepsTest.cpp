/*
 * Plays a pupil's session on the three-vessel window: a goal is set through the fake goal dialog,
 * moves are pressed by action name, and the status line, amounts, command list and messages are
 * checked after each step. The status shows the goal, the moves made and the fewest moves still
 * needed, then a verdict on the last move. The traces assume capacities 8, 5 and 3 with A full at
 * the start.
 */
#include <QLabel>
#include <QStatusBar>

#include "WayFinder.h"
#include "WindowFixture.h"

namespace {

// The second round of coaching: what each move did, hints in steps, slips taken back.
class CoachingSteps : public WindowFixture {
protected:
    QString taskText() const { return form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(); }
    // The answer is queued before the action fires, because the fake dialog takes an empty queue
    // as a cancel.
    void setGoal(litrion::SolverGoal goal)
    {
        dialogs.goals.push_back(goal);
        trigger("GoalAction");
    }
};

// From 8, 0, 0 the minimum is 6, and after A->B it is 5, so the move is closer. Pouring into a
// full B keeps 5. B->A returns to the start, seen at move 0, three moves back, with 6 again. A->C
// gives 5, 0, 3, still 6, so not closer.
TEST_F(CoachingSteps, StatusSaysWhatEachMoveDidAfterTheFigures)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    const QString figures = QStringLiteral("Цель: 4 л в любом сосуде · ходов: %1 · до цели минимум %2 ходов");
    trigger("AtoBAction");  // 3, 5, 0
    EXPECT_EQ(status(), figures.arg(1).arg(5) + QStringLiteral(" · ближе к цели"));
    trigger("AtoBAction");  // into a full B
    EXPECT_EQ(status(), figures.arg(2).arg(5) + QStringLiteral(" · ход ничего не изменил"));
    trigger("BtoAAction");  // 8, 0, 0 again
    EXPECT_EQ(status(), figures.arg(3).arg(6) + QStringLiteral(" · здесь вы уже были 3 хода назад"));
    trigger("AtoCAction");  // 5, 0, 3: as far as before
    EXPECT_EQ(status(), figures.arg(4).arg(6) + QStringLiteral(" · не ближе к цели"));
    trigger("UndoAction");
    EXPECT_EQ(status(), figures.arg(3).arg(6)) << "taking a move back is no move to judge";
}

// With both counts at zero the test expects no distance until the background search answers, so
// the move is first shown without a verdict and judged only once ready() is true again.
TEST_F(CoachingSteps, AMoveIsJudgedOnceTheBackgroundSearchAnswers)
{
    form.wayFinder().setSyncCells(0);
    form.wayFinder().setFieldCells(0);
    setGoal(litrion::SolverGoal::anyVessel(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.wayFinder().ready(); }, 20000));
    trigger("AtoBAction");
    EXPECT_FALSE(status().contains(QStringLiteral("цели ·"))) << "no verdict before the distance is known";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.wayFinder().ready(); }, 20000));
    EXPECT_TRUE(status().endsWith(QStringLiteral("до цели минимум 5 ходов · ближе к цели"))) << status().toStdString();
}

// The hint's message is the first of the two. Fill A on a full A changes nothing, and the six
// pours then reach 1, 4, 3, so seven moves against the shortest six.
TEST_F(CoachingSteps, SuccessCountsExtraMovesAndHints)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    trigger("HintAction");
    for (const char* move : {"FillAAction", "AtoBAction", "BtoCAction", "CtoAAction", "BtoCAction", "AtoBAction",
                             "BtoCAction"})
        trigger(move);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Цель достигнута за 7 ходов. Самое короткое решение — 6 ходов, "
                                                  "у вас на 1 ход больше. Вы взяли 1 подсказку."));
}

// The solution dialog gets a heading and six steps, seven rows, and is not applied because
// applySolution stays false. The six moves end at 8, 4, 3.
TEST_F(CoachingSteps, ViewingTheSolutionCountsAsHelp)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    trigger("SolutionAction");  // looked at, not applied
    ASSERT_EQ(dialogs.solutionShown.size(), 7);
    for (const char* move : {"FillBAction", "BtoCAction", "EmptyCAction", "BtoCAction", "FillBAction", "BtoCAction"})
        trigger(move);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Цель достигнута за 6 ходов — это самое короткое решение! "
                                                  "Подсказок вы не брали, но смотрели готовое решение."));
}

// The shortcut brings back 3, 2, 3 after two moves with a minimum of 4, and a second undo takes
// back B->C.
TEST_F(CoachingSteps, ResetIsTakenBackWithCtrlZ)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    trigger("AtoBAction");
    trigger("BtoCAction");
    const Lines before = lines();
    trigger("ResetAction");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
    ASSERT_TRUE(action("UndoAction")->isEnabled());
    QTest::keySequence(&form, QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    EXPECT_EQ(status(), QStringLiteral("Цель: 4 л в любом сосуде · ходов: 2 · до цели минимум 4 хода"))
        << "the goal and the moves made are back";
    trigger("UndoAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0})) << "and the moves before the reset after it";
}

// Capacities 3 and 2 leave the goal without figures. One undo restores capacities, amounts, task
// text, title, goal and list together, and an algorithm load's undo touches only the list.
TEST_F(CoachingSteps, LoadingATaskOrAnAlgorithmIsTakenBack)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    trigger("AtoBAction");
    const QString title = form.windowTitle();
    triggerWithFile("LoadTaskAction", files.write(QStringLiteral("small.ltsk"), "Малые\n3\n2\n"));
    EXPECT_EQ(taskText(), QStringLiteral("Малые"));
    EXPECT_EQ(status(), QStringLiteral("строки прежней задачи показаны серым: в ходы этой задачи они не входят"))
        << "4 does not fit 3 and 2, so there are no figures";
    trigger("UndoAction");
    EXPECT_EQ(form.session().capacities(), (litrion::Amounts{8, 5, 3}));
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(taskText(), QString());
    EXPECT_EQ(form.windowTitle(), title);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 4 л в любом сосуде · ходов: 1 ")));
    EXPECT_EQ(lines(), Lines{"A->B"});

    triggerWithFile("LoadProgramAction", files.write(QStringLiteral("a.lprg"), "C->A\r\nB->C\r\n"));
    EXPECT_EQ(lines(), (Lines{"C->A", "B->C"}));
    trigger("UndoAction");
    EXPECT_EQ(lines(), Lines{"A->B"});
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
