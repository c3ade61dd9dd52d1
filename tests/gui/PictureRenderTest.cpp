#include <gtest/gtest.h>

#include <cmath>

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "FakeDialogs.h"
#include "unit1.h"

namespace {

// The real panel of a shown window with the default puzzle, 474 x 464 as it opens.
class PictureRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        panel = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
        ASSERT_EQ(panel->size(), QSize(474, 464));
    }

    FakeDialogs dialogs;
    TForm1 form{&dialogs};
    QWidget* panel = nullptr;
};

// The real panel, rendered at one device pixel per pixel: outline and water land on
// exactly the pixels worked out for the default puzzle.
TEST_F(PictureRender, DefaultPuzzlePixels)
{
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

// The smallest rectangle holding the dark (text or outline) pixels of `area`.
QRect inkIn(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Where the labels of vessel A land, worked out from a 20-pixel font: 15 points at the
// panel's 96 dots per inch. Catches a wrong size conversion and text hung from the
// wrong line alike.
TEST_F(PictureRender, LabelsOfTheDefaultPuzzleSitWhereTheyAreWritten)
{
    ASSERT_EQ(panel->logicalDpiY(), 96);
    const QImage image = panel->grab().toImage();

    QFont font = panel->font();
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    struct Label {
        const char* what;
        QString text;
        double middleX;  // of the vessel
        int top;         // as the drawing steps give it
        QRect area;      // where to look for its ink, clear of outlines
    };
    const double middle = 118 * 0.5 + 30;
    const Label labels[] = {
        {"capacity", QStringLiteral("8"), middle, 0, {31, 0, 117, 30}},
        {"amount", QStringLiteral("8"), middle, static_cast<int>(std::nearbyint(434 - 404 * 0.5 - metrics.height() * 0.5)),
         {31, 31, 117, 402}},
        {"name", QStringLiteral("A"), middle, 434, {31, 435, 117, 27}},
    };
    for (const Label& label : labels) {
        const int left = static_cast<int>(std::nearbyint(label.middleX - metrics.horizontalAdvance(label.text) * 0.5));
        const QRect glyph = metrics.tightBoundingRect(label.text);
        const QRect expected = glyph.translated(left, label.top + metrics.ascent());
        const QRect ink = inkIn(image, label.area);
        ASSERT_FALSE(ink.isEmpty()) << label.what;
        EXPECT_NEAR(ink.top(), expected.top(), 1) << label.what;
        EXPECT_NEAR(ink.bottom(), expected.bottom(), 1) << label.what;
        EXPECT_NEAR(ink.left(), expected.left(), 1) << label.what;
        EXPECT_NEAR(ink.right(), expected.right(), 1) << label.what;
    }
}

} // namespace
