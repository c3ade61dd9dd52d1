#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>

#include "FakeDialogs.h"
#include "uabout.h"
#include "unit1.h"

// Runs at 1.5 times the size: a 1920 x 1080 screen that the program sees as 1280 x 720,
// where one of its pixels is one and a half of the screen's.
namespace {

// The screen's pixels a window covers: its place and its size are each rounded to them.
QRect devicePixels(const QRect& logical, qreal scale)
{
    return {qRound(logical.x() * scale), qRound(logical.y() * scale), qRound(logical.width() * scale),
        qRound(logical.height() * scale)};
}

TEST(Scaled, TheTrainerFitsTheScreenToItsLastPixel)
{
    FakeDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal scale = form.screen()->devicePixelRatio();
    ASSERT_EQ(scale, 1.5);
    const QRect screen = devicePixels(form.screen()->geometry(), scale);
    ASSERT_EQ(screen, QRect(0, 0, 1920, 1080));
    const QRect covered = devicePixels(form.frameGeometry(), scale);
    EXPECT_TRUE(screen.contains(covered)) << covered.y() << " + " << covered.height();
}

TEST(Scaled, TheAboutWindowsLinksStayClearOfItsEdge)
{
    TAboutForm about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    for (const char* name : {"Label5", "Label7"}) {
        const auto* link = about.findChild<QLabel*>(QString::fromLatin1(name));
        const int textRight = link->x() + link->fontMetrics().horizontalAdvance(link->text());
        EXPECT_LE(textRight, link->geometry().right() + 1) << name << ": the whole text shows";
        EXPECT_LE(link->geometry().right() + 1, about.width() - TAboutForm::EdgeGap) << name;
    }
    const auto* first = about.findChild<QLabel*>(QStringLiteral("Label5"));
    const auto* second = about.findChild<QLabel*>(QStringLiteral("Label7"));
    EXPECT_LT(first->geometry().right(), second->x()) << "the links do not overlap";
}

} // namespace
