#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A screen of known size: the window fits itself to the screen it opens on.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LITRION_SCREEN_CONFIG);
#ifdef LITRION_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", LITRION_SCALE_FACTOR);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
