#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "FakeDialogs.h"
#include "unit1.h"

namespace {

// The real panel, rendered at one device pixel per pixel: outline and water land on
// exactly the pixels worked out for the default puzzle.
TEST(PictureRender, DefaultPuzzlePixels)
{
    FakeDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* panel = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    ASSERT_EQ(panel->size(), QSize(474, 464));
    const QImage image = panel->grab().toImage();
    ASSERT_EQ(image.devicePixelRatio(), 1.0);

    const QRgb water = qRgb(150, 150, 253) & 0xffffff;
    const QRgb black = 0;
    auto at = [&](int x, int y) { return image.pixel(x, y) & 0xffffff; };
    // Vessel A, full: outline (30, 30)-(148, 434), then water (31, 30)-(148, 434) over
    // the pixels 31..147 by 30..433, so only the left outline stays black.
    EXPECT_EQ(at(30, 200), black);
    EXPECT_EQ(at(31, 30), water);
    EXPECT_EQ(at(147, 433), water);
    EXPECT_EQ(at(60, 100), water);
    EXPECT_NE(at(148, 200), water);
    EXPECT_NE(at(148, 200), black);
    EXPECT_NE(at(60, 434), water);
    // Vessel B, empty: outline pixels 168..285 by 182..433.
    EXPECT_EQ(at(168, 300), black);
    EXPECT_EQ(at(285, 300), black);
    EXPECT_EQ(at(200, 182), black);
    EXPECT_EQ(at(200, 433), black);
    EXPECT_NE(at(200, 181), black);
    EXPECT_NE(at(286, 300), black);
    EXPECT_NE(at(200, 300), water);
}

} // namespace
