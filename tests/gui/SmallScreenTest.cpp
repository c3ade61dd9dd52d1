/*
 * Checks how windows are kept on a small screen. The trainer is moved onto a 1024 x 768 screen
 * without shrinking, and the state map opens without covering the trainer's controls. fitOnScreen
 * and placeBeside are tried directly on tables of rectangles. The window tests show real widgets
 * and wait until they are exposed before they read any geometry.
 */
#include <gtest/gtest.h>

#include <QListView>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "FakeDialogs.h"
#include "NamedActions.h"
#include "ScreenFit.h"
#include "StateMapCanvas.h"
#include "StateMapWindow.h"
#include "unit1.h"

namespace {

// Runs on a 1024 x 768 screen: at its stored place, 386 + 807 wide, the window would
// reach past the right edge and cut vessel C off.
TEST(SmallScreen, WindowIsMovedOntoTheScreenAndKeepsItsSize)
{
    FakeDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1024, 768));

    EXPECT_TRUE(screen.contains(form.frameGeometry())) << form.frameGeometry().x() << "," << form.frameGeometry().y();
    // 386 + 807 = 1193 passes 1024 by 169, so x becomes 1024 - 807 = 217. y stays 171 because 171
    // + 562 = 733 is already above 768.
    EXPECT_EQ(form.pos(), QPoint(1024 - 807, 171)) << "moved left only as far as needed";
    auto* picture = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    // The picture panel keeps its stored 474 x 464, and the next check shows that all of it lies
    // on the screen.
    EXPECT_EQ(picture->size(), QSize(474, 464)) << "not shrunk when moving is enough";
    EXPECT_TRUE(screen.contains(QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size())));
}

TEST(ScreenFit, MovesAndOnlyIfNeededShrinksAWindowOntoTheScreen)
{
    struct Case {
        const char* what;
        QRect wanted;
        QRect available;
        QSize minimum;
        QRect placed;
    };
    // Past the bottom: 171 + 562 = 733 is over 600, so y becomes 600 - 562 = 38. Too big: the
    // window is cut to the available 800 x 540, which is still above the 400 x 500 minimum. Below
    // the minimum: the height 480 is raised to 500 even though it then passes the available area.
    // Panel at the top: y 10 is lifted to 30. Second screen: x 386 is moved to that screen's left
    // edge, 1280.
    const Case cases[] = {
        {"fits", {386, 171, 807, 562}, {0, 0, 1280, 1024}, {400, 500}, {386, 171, 807, 562}},
        {"exactly fits", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {400, 500}, {0, 0, 1024, 768}},
        {"past the right edge", {386, 171, 807, 562}, {0, 0, 1024, 768}, {400, 500}, {217, 171, 807, 562}},
        {"past the bottom edge", {386, 171, 807, 562}, {0, 0, 1280, 600}, {400, 500}, {386, 38, 807, 562}},
        {"panel at the top", {386, 10, 807, 562}, {0, 30, 1280, 994}, {400, 500}, {386, 30, 807, 562}},
        {"too big", {386, 171, 807, 562}, {0, 0, 800, 540}, {400, 500}, {0, 0, 800, 540}},
        {"smaller than the minimum", {386, 171, 807, 562}, {0, 0, 640, 480}, {400, 500}, {0, 0, 640, 500}},
        {"second screen", {386, 171, 807, 562}, {1280, 0, 1024, 768}, {400, 500}, {1280, 171, 807, 562}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitOnScreen(c.wanted, c.available, c.minimum), c.placed) << c.what;
}

// The state map never covers what the pupil works with: the trainer's menu bar, its
// buttons and its command list.
TEST(SmallScreen, TheStateMapLeavesTheMenuTheButtonsAndTheListFree)
{
    FakeDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The map window is made and shown by the named action, and is then looked up as a child of
    // the trainer.
    triggerNamed(form, "MapAction");
    auto* map = form.findChild<StateMapWindow*>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));

    const QRect placed = map->frameGeometry();
    EXPECT_TRUE(form.screen()->availableGeometry().contains(placed));
    const auto globalRect = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    const std::pair<const char*, const QWidget*> kept[] = {
        {"menu bar", form.menuBar()},
        {"buttons", form.findChild<QWidget*>(QStringLiteral("ButtonsPanel"))},
        {"command list", form.findChild<QListView*>(QStringLiteral("CommandsBox"))},
    };
    // Each kept widget's rectangle is turned into screen coordinates, so it can be compared with
    // the map's frame.
    for (const auto& [what, widget] : kept)
        EXPECT_FALSE(placed.intersects(globalRect(widget))) << what;
    // On this screen neither side of the trainer has room, so the map is expected to lie inside
    // the picture panel.
    EXPECT_TRUE(globalRect(form.findChild<QWidget*>(QStringLiteral("RightPanel"))).contains(placed))
        << "no room beside the trainer: over the picture";
    // Even over the picture, the canvas must keep a usable width of at least 240.
    EXPECT_GE(map->canvas()->width(), 240);
}

TEST(ScreenFit, AWindowOpensBesideTheMainOneOrElseOverItsPicture)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize minimum(360, 200);
    struct Case {
        const char* what;
        QRect main;
        QRect picture;
        QSize size;
        QRect placed;
    };
    // Right: the main window ends at 10 + 807 = 817, the new one starts at 825, and its 760 width
    // is cut to 1280 - 825 = 455. Left: 460 - 8 - 420 = 32. Narrowed: the right has only 79, so
    // the left gets 386 - 8 = 378, which is above the 360 minimum. Lifted: 700 + 560 = 1260 passes
    // 1024, so y becomes 1024 - 560 = 464. With no room the window takes the picture's rectangle;
    // a smaller size is kept at the picture's corner.
    const Case cases[] = {
        {"room on the right", {10, 100, 807, 562}, {340, 150, 474, 464}, {760, 560}, {825, 100, 455, 560}},
        {"room on the left", {460, 100, 807, 562}, {790, 150, 474, 464}, {420, 560}, {32, 100, 420, 560}},
        {"narrowed on the left", {386, 171, 807, 562}, {716, 221, 474, 464}, {760, 560}, {0, 171, 378, 560}},
        {"lifted to fit", {10, 700, 807, 300}, {340, 750, 474, 200}, {420, 560}, {825, 464, 420, 560}},
        {"no room: over the picture", {217, 171, 807, 562}, {547, 221, 474, 464}, {760, 560}, {547, 221, 474, 464}},
        {"small enough for the picture", {217, 171, 807, 562}, {547, 221, 474, 464}, {400, 300}, {547, 221, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(c.main, c.picture, c.size, minimum, screen), c.placed) << c.what;
}

} // namespace
