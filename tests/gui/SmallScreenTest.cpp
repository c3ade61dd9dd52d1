#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "FakeDialogs.h"
#include "ScreenFit.h"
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
    EXPECT_EQ(form.pos(), QPoint(1024 - 807, 171)) << "moved left only as far as needed";
    auto* picture = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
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

} // namespace
