/*
 * Tests the state map window on its own and inside the trainer. The fixture wires a session to a
 * map the way the main window does: each session report calls follow, which updates the canvas.
 * The tests check how the map follows moves and undo, what hovering and clicking cells does,
 * dragging, key zooming and moving, background computing and saving a PNG. The trainer tests open
 * the map with Ctrl+M and check that it is made once and kept.
 */
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "Session.h"
#include "StateMapCanvas.h"
#include "StateMapWindow.h"
#include "TempFiles.h"
#include "WindowFixture.h"

using litrion::Amounts;
using litrion::Operation;
using litrion::SolverGoal;

namespace {

// A session with the map following it, as the main window wires them.
class StateMapFixture : public ::testing::Test {
protected:
    // The members are built in declaration order, so session and dialogs already exist when the
    // map is constructed.
    StateMapFixture()
    {
        // Every session report makes the map follow the session, as in the trainer.
        session.setListener([this](const litrion::Session::Report&) { map.follow(); });
        map.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&map));
    }

    QString status() const { return map.findChild<QLabel*>(QStringLiteral("StateMapStatus"))->text(); }
    QString description() const { return map.canvas()->accessibleDescription(); }

    // The canvas gives the point of a state's cell. The mouse is moved there so the status line
    // describes that cell.
    void hover(const Amounts& state)
    {
        const std::optional<QPoint> at = map.canvas()->pointOf(state);
        ASSERT_TRUE(at.has_value());
        QTest::mouseMove(map.canvas(), *at);
    }

    litrion::Session session;
    FakeDialogs dialogs;
    StateMapWindow map{session, dialogs};
};

TEST_F(StateMapFixture, FollowsAMoveAndAnUndo)
{
    ASSERT_NE(map.canvas()->map(), nullptr);
    // The default 8, 5 and 3 litre puzzle has 160 reachable states.
    EXPECT_EQ(map.canvas()->map()->reachableCount(), 160u);
    EXPECT_EQ(description(), QStringLiteral("На карте 160 состояний. Сейчас A: 8 из 8, B: 0 из 5, C: 0 из 3 — от начала 0 ходов."));

    // A into B from 8, 0, 0 gives 3, 5, 0, one move from the start.
    session.press(Operation::AtoB);
    EXPECT_EQ(description(), QStringLiteral("На карте 160 состояний. Сейчас A: 3 из 8, B: 5 из 5, C: 0 из 3 — от начала 1 ход."));

    session.undo();
    EXPECT_TRUE(description().contains(QStringLiteral("Сейчас A: 8 из 8, B: 0 из 5, C: 0 из 3")));
}

TEST_F(StateMapFixture, HoverTellsTheAmountsAndTheMovesLeft)
{
    // With the goal 4, 4, 0, the state 4, 1, 0 is 2 moves away and the start is 7 moves away.
    session.setGoal(SolverGoal::exactState({4, 4, 0}));
    hover({4, 1, 0});
    EXPECT_EQ(status(), QStringLiteral("A: 4 из 8, B: 1 из 5, C: 0 из 3 — до цели 2 хода"));
    hover({8, 0, 0});
    EXPECT_EQ(status(), QStringLiteral("A: 8 из 8, B: 0 из 5, C: 0 из 3 — до цели 7 ходов"));
}

TEST_F(StateMapFixture, AClickOnACellMakesItsStateTheGoal)
{
    const std::optional<QPoint> at = map.canvas()->pointOf({4, 4, 0});
    ASSERT_TRUE(at.has_value());
    QTest::mouseClick(map.canvas(), Qt::LeftButton, {}, *at);
    ASSERT_TRUE(session.goal().has_value());
    EXPECT_EQ(session.goal()->kind, SolverGoal::State);
    EXPECT_EQ(session.goal()->state, (Amounts{4, 4, 0}));
    EXPECT_TRUE(map.canvas()->map()->towardGoal());
    EXPECT_EQ(status(), QStringLiteral("Новая цель: A 4 л, B 4 л, C 0 л. «Подсказка» теперь ведёт к ней."));
    // After the click the description counts the start's distance to the new goal, which is 7
    // moves.
    EXPECT_TRUE(description().endsWith(QStringLiteral("до цели 7 ходов.")));
}

TEST_F(StateMapFixture, ADragMovesTheMapInsteadOfChoosing)
{
    const std::optional<QPoint> at = map.canvas()->pointOf({4, 4, 0});
    ASSERT_TRUE(at.has_value());
    const double left = map.canvas()->view().left;
    // Press, move 40 pixels and release count as a drag. The view moves by those 40 pixels and no
    // goal is chosen.
    QTest::mousePress(map.canvas(), Qt::LeftButton, {}, *at);
    QTest::mouseMove(map.canvas(), *at + QPoint(40, 0));
    QTest::mouseRelease(map.canvas(), Qt::LeftButton, {}, *at + QPoint(40, 0));
    EXPECT_FALSE(session.goal().has_value());
    EXPECT_DOUBLE_EQ(map.canvas()->view().left, left + 40);
}

TEST_F(StateMapFixture, KeysZoomAndMoveAndHomeShowsTheWholeNetAgain)
{
    const litrion::MapView whole = map.canvas()->view();
    QTest::keyClick(map.canvas(), Qt::Key_Plus);
    // Each plus key press multiplies the scale by 1.25.
    EXPECT_DOUBLE_EQ(map.canvas()->view().scale, whole.scale * 1.25);
    const double left = map.canvas()->view().left;
    QTest::keyClick(map.canvas(), Qt::Key_Left);
    // The left arrow moves the net 40 pixels to the right.
    EXPECT_DOUBLE_EQ(map.canvas()->view().left, left + 40) << "the net moves right, showing what lies left";
    QTest::keyClick(map.canvas(), Qt::Key_Home);
    // Home brings back the whole-net view exactly, scale and offset both.
    EXPECT_EQ(map.canvas()->view(), whole);
}

TEST_F(StateMapFixture, LargePuzzlesAreComputedInTheBackgroundAndTheNewestChangeWins)
{
    // With 0 passed here, even this puzzle is computed in the background, as computing() right
    // after setPuzzle shows.
    map.setSyncCells(0);
    litrion::TBuckets large = session.buckets();
    large[litrion::VesselA].MaxWater = 101;
    large[litrion::VesselB].MaxWater = 67;
    large[litrion::VesselC].MaxWater = 29;
    large[litrion::VesselA].Water = 101;
    session.setPuzzle(large);
    EXPECT_TRUE(map.computing());
    // Two goals arrive while the map is being computed. The finished map must carry the later one,
    // 7.
    session.setGoal(SolverGoal::anyVessel(5));
    session.setGoal(SolverGoal::anyVessel(7));
    QTRY_VERIFY_WITH_TIMEOUT(!map.computing(), 20000);
    ASSERT_NE(map.canvas()->map(), nullptr);
    EXPECT_EQ(map.canvas()->map()->input().goal->amount, 7);
    EXPECT_EQ(map.canvas()->map()->capacities(), (Amounts{101, 67, 29}));
}

TEST_F(StateMapFixture, SavesThePictureAsPngAndTellsWhyItCannot)
{
    TempFiles files;
    // The name is typed without an extension, and the file is expected as map.png.
    dialogs.answers.push_back(files.path(QStringLiteral("map")));  // typed without the extension
    map.findChild<QPushButton*>(QStringLiteral("SaveMapButton"))->click();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Рисунок PNG|*.png"));
    EXPECT_FALSE(dialogs.requests[0].folder.isEmpty()) << "never the process's current folder";
    // A PNG file starts with the byte 0x89 followed by "PNG".
    EXPECT_EQ(TempFiles::read(files.path(QStringLiteral("map.png"))).substr(0, 4), "\x89PNG");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Saving into a folder that does not exist gives exactly one message.
    map.saveTo(files.path(QStringLiteral("no such folder/map.png")));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// ---------------------------------------------------------------------------
// The map in the trainer's window.

class MainWindowMap : public WindowFixture {
protected:
    // Ctrl+M is sent to the trainer window. EXPECT is used instead of ASSERT so the helper can
    // return, and callers check for null themselves.
    StateMapWindow* opened()
    {
        QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
        auto* map = form.findChild<StateMapWindow*>();
        EXPECT_NE(map, nullptr);
        EXPECT_TRUE(map != nullptr && map->isVisible());
        return map;
    }
};

// The map action must come right after the solution action in the "Решение" menu.
TEST_F(MainWindowMap, CtrlMOpensItFromTheSolutionMenuAfterTheCoachingItems)
{
    QAction* map = action("MapAction");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->text(), QStringLiteral("Карта состояний"));
    QMenu* solution = nullptr;
    for (QAction* item : form.menuBar()->actions())
        if (item->text() == QStringLiteral("&Решение"))
            solution = item->menu();
    ASSERT_NE(solution, nullptr);
    const QList<QAction*> items = solution->actions();
    const qsizetype at = items.indexOf(map);
    ASSERT_GT(at, 0);
    EXPECT_EQ(items.indexOf(action("SolutionAction")), at - 1);
    StateMapWindow* window = opened();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
}

// The trainer starts without the map: it is made when first opened, shows the moves made
// before, and is the same window when opened again.
TEST_F(MainWindowMap, IsMadeWhenFirstOpenedAndKeptAfter)
{
    // No map window exists before it is first opened.
    EXPECT_EQ(form.findChild<StateMapWindow*>(), nullptr);
    trigger("AtoBAction");
    StateMapWindow* first = opened();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->canvas()->accessibleDescription().contains(QStringLiteral("Сейчас A: 3 из 8, B: 5 из 5, C: 0 из 3")));
    // Closing only hides the map: reopening returns the same object, and the trainer has exactly
    // one map child.
    first->close();
    trigger("UndoAction");
    StateMapWindow* again = opened();
    EXPECT_EQ(again, first);
    EXPECT_EQ(form.findChildren<StateMapWindow*>().size(), 1);
    EXPECT_TRUE(again->canvas()->accessibleDescription().contains(QStringLiteral("Сейчас A: 8 из 8, B: 0 из 5, C: 0 из 3")));
}

TEST_F(MainWindowMap, FollowsAMoveAndAnUndoOfTheWindow)
{
    StateMapWindow* map = opened();
    ASSERT_NE(map, nullptr);
    trigger("AtoBAction");
    EXPECT_TRUE(map->canvas()->accessibleDescription().contains(QStringLiteral("Сейчас A: 3 из 8, B: 5 из 5, C: 0 из 3")));
    trigger("UndoAction");
    EXPECT_TRUE(map->canvas()->accessibleDescription().contains(QStringLiteral("Сейчас A: 8 из 8, B: 0 из 5, C: 0 из 3")));
}

// The success message is read over the map: the map already shows the winning state.
TEST_F(MainWindowMap, ShowsTheWinningStateWhileTheSuccessIsAnnounced)
{
    StateMapWindow* map = opened();
    ASSERT_NE(map, nullptr);
    dialogs.goals.push_back(SolverGoal::anyVessel(4));
    trigger("GoalAction");
    QString seenBehind;
    // The callback records what the map showed at the moment the message appeared.
    dialogs.onMessage = [&](const QString&) { seenBehind = map->canvas()->accessibleDescription(); };
    // From 8, 0, 0 these moves give 3,5,0, then 3,2,3, 6,2,0, 6,0,2, 1,5,2 and finally 1,4,3,
    // where B holds the goal of 4.
    for (const char* move : {"AtoBAction", "BtoCAction", "CtoAAction", "BtoCAction", "AtoBAction", "BtoCAction"})
        trigger(move);
    // The success message may come after the last trigger returns, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("Цель достигнута"))) << dialogs.messages.last().toStdString();
    EXPECT_TRUE(seenBehind.contains(QStringLiteral("Сейчас A: 1 из 8, B: 4 из 5, C: 3 из 3"))) << seenBehind.toStdString();
}

// A click on the map inside the trainer sets the goal of the trainer's own session.
TEST_F(MainWindowMap, AClickSetsTheGoalTheHintLeadsTo)
{
    StateMapWindow* map = opened();
    ASSERT_NE(map, nullptr);
    const std::optional<QPoint> at = map->canvas()->pointOf({4, 4, 0});
    ASSERT_TRUE(at.has_value());
    QTest::mouseClick(map->canvas(), Qt::LeftButton, {}, *at);
    ASSERT_TRUE(form.session().goal().has_value());
    EXPECT_EQ(form.session().goal()->state, (Amounts{4, 4, 0}));
}

} // namespace
