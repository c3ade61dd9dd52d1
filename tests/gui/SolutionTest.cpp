/*
 * Checks how a found solution is shown and applied. A long solution is applied as one insertion
 * into the command list and one new coaching search, while each move stays a separate undo step. A
 * solution longer than 100000 moves is only shown. SolutionModel builds each row's text on demand
 * and is checked against a step-by-step replay from the start state.
 */
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>

#include <QListView>
#include <QSignalSpy>
#include <new>

#include "Bytes.h"
#include "WayFinder.h"
#include "SolutionModel.h"
#include "UserTexts.h"
#include "CoachingFixture.h"

namespace {

class Solution : public Coaching {};

// 2000 and 1999 litres: half of 2000 takes about two thousand moves.
TEST_F(Solution, ALongSolutionIsAppliedAsOneChange)
{
    // With vessels of 2000 and 1999 litres and a goal of 1000 in any vessel, the solution has more
    // than 1000 moves.
    loadTask("Долгое решение\n2000\n1999\n");
    setGoal(litrion::SolverGoal::anyVessel(1000));
    ASSERT_TRUE(waitForCoach());
    auto* list = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
    // The spies are made before the solution is applied, so they count only the changes caused by
    // applying it.
    QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy coached(&form.wayFinder(), &WayFinder::changed);
    // The fake dialogs answer the solution window by choosing to apply it.
    dialogs.applySolution = true;
    trigger("SolutionAction");
    // The first shown entry is the heading, so the moves are the entries after it.
    const std::size_t moves = static_cast<std::size_t>(dialogs.solutionShown.size() - 1);
    ASSERT_GT(moves, 1000u);
    EXPECT_TRUE(dialogs.solutionApplicable);
    EXPECT_EQ(lines().size(), moves);
    // One rowsInserted signal means the whole solution went into the list in a single insertion.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(coached.count(), 1) << "one search after the whole solution";
    // The last applied move becomes the selected command.
    EXPECT_EQ(form.session().commands().selected(), static_cast<int>(moves) - 1);
    EXPECT_TRUE(amounts()[0] == 1000 || amounts()[1] == 1000);
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().endsWith(QStringLiteral("цель достигнута"))) << status().toStdString();
    // Every applied move is still a move of its own for undo.
    trigger("UndoAction");
    EXPECT_EQ(lines().size(), moves - 1);
}

// Every applied move is kept for undo: a solution of hundreds of thousands is only shown.
TEST_F(Solution, ASolutionTooLongToKeepIsShownButNotApplied)
{
    // Vessels of 100002 and 100001 litres with a goal of 50001 give more than 100000 rows, too
    // many to apply.
    loadTask("Очень долгое решение\n100002\n100001\n");
    setGoal(litrion::SolverGoal::anyVessel(50001));
    ASSERT_TRUE(waitForCoach());
    dialogs.applySolution = true;
    trigger("SolutionAction");
    EXPECT_GT(dialogs.solutionRows, 100'000);
    EXPECT_FALSE(dialogs.solutionApplicable);
    ASSERT_FALSE(dialogs.solutionShown.isEmpty());
    EXPECT_TRUE(dialogs.solutionShown[0].contains(QStringLiteral("Применить его нельзя"))) << dialogs.solutionShown[0].toStdString();
    // Nothing is added to the command list when the solution cannot be applied.
    EXPECT_TRUE(lines().empty());
}

// The rows of a shown solution are made when asked for, in any order, from remembered states.
TEST(SolutionModelTest, EveryRowShowsTheAmountsAfterItsMove)
{
    // The start state has A empty with 2000 litres of room, B with 1999, and C with no room at
    // all.
    litrion::TBuckets start = litrion::DefaultPuzzle();
    start[0].MaxWater = 2000;
    start[1].MaxWater = 1999;
    start[2].MaxWater = 0;
    start[0].Water = 0;
    std::vector<litrion::Operation> ops;
    // 700 rounds of fill A, pour A into B and empty B make 2100 moves.
    for (int i = 0; i < 700; ++i)
        for (litrion::Operation op : {litrion::Operation::FillA, litrion::Operation::AtoB, litrion::Operation::EmptyB})
            ops.push_back(op);
    const SolutionModel model(start, ops);
    ASSERT_EQ(model.rowCount(), 2100);
    // The rows lie on both sides of 256 and its multiples, and they are asked in a mixed order, so
    // no row can rely on the row asked just before.
    for (int row : {2099, 0, 255, 256, 257, 1000, 513}) {
        litrion::TBuckets expected = start;
        // The expected amounts are replayed from the start through the row's own move, which is
        // included.
        for (int i = 0; i <= row; ++i)
            litrion::applyOperation(expected, ops[static_cast<std::size_t>(i)]);
        EXPECT_EQ(model.index(row).data().toString(),
            QStringLiteral("%1. %2 — %3").arg(row + 1).arg(QString::fromUtf8(litrion::commandText(ops[static_cast<std::size_t>(row)]).data()), fromBytes(litrion::fillText(litrion::waterOf(expected), litrion::capacitiesOf(expected)))));
    }
}

} // namespace
