#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DesktopIdentity.h"

namespace {

QString sourceFile(const QString& relative)
{
    QFile file(QStringLiteral(LITRION_SOURCE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The value of `key` in the desktop entry's main group.
QString desktopEntry(const QString& key)
{
    static const QString entry = sourceFile(QStringLiteral("data/%1.desktop").arg(litrion::desktop::AppId));
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

QRgb centreOf(const QIcon& icon)
{
    const QImage image = icon.pixmap(48, 48).toImage();
    return image.isNull() ? 0 : image.pixel(24, 24);
}

// An installed tree with bin/ and an icon of one colour where the package puts it.
struct InstalledTree {
    explicit InstalledTree(bool withIcon)
    {
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        if (!withIcon)
            return;
        const QString icons = QStringLiteral("share/icons/hicolor/48x48/apps");
        QDir(dir.path()).mkpath(icons);
        QImage red(48, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(red.save(dir.filePath(icons + QStringLiteral("/%1.png").arg(litrion::desktop::AppId))));
    }
    QString bin() const { return dir.filePath(QStringLiteral("bin")); }
    QTemporaryDir dir;
};

TEST(DesktopIdentity, IconIsTheInstalledOneElseTheBuiltInCopy)
{
    const QIcon builtIn(QStringLiteral(":/litrion/icons/%1.png").arg(litrion::desktop::AppId));
    ASSERT_FALSE(builtIn.pixmap(48, 48).isNull()) << "the fallback is compiled into the program";

    const InstalledTree installed(true);
    EXPECT_EQ(centreOf(litrion::desktop::programIcon(installed.bin())), QColor(Qt::red).rgb());

    const InstalledTree bare(false);
    const QIcon fallback = litrion::desktop::programIcon(bare.bin());
    EXPECT_FALSE(fallback.isNull());
    EXPECT_EQ(fallback.pixmap(48, 48).toImage(), builtIn.pixmap(48, 48).toImage());
}

// Docks tie a window to its launcher by the desktop file name (Wayland) or by WM_CLASS
// against StartupWMClass (X11). Qt's WM_CLASS instance is the file name of the program
// the entry starts; its class, the application's name, is Cyrillic.
TEST(DesktopIdentity, WindowsMatchTheirLauncher)
{
    litrion::desktop::applyIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), litrion::desktop::AppId);
    const QString program = desktopEntry(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(program, QStringLiteral("litrion"));
    EXPECT_EQ(desktopEntry(QStringLiteral("StartupWMClass")), program);
    EXPECT_EQ(desktopEntry(QStringLiteral("Icon")), litrion::desktop::AppId);
    // Titles stay as set: a display name would be appended to each.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The software centre shows the licence the package's copyright file states.
TEST(DesktopIdentity, MetainfoLicenceIsThePackagesLicence)
{
    const QString metainfo = sourceFile(QStringLiteral("data/%1.metainfo.xml").arg(litrion::desktop::AppId));
    const QString licence =
        QRegularExpression(QStringLiteral("<project_license>([^<]+)</project_license>")).match(metainfo).captured(1);
    ASSERT_FALSE(licence.isEmpty()) << "no project_license";
    const QString copyright = sourceFile(QStringLiteral("packaging/copyright"));
    const QString files = QRegularExpression(QStringLiteral("^Files: \\*\\n(?:.+\\n)*?License: (\\S+)"),
        QRegularExpression::MultilineOption).match(copyright).captured(1);
    // Debian spells GPL-3.0-or-later "GPL-3+".
    EXPECT_EQ(files, QString(licence).replace(QStringLiteral(".0-or-later"), QStringLiteral("+")));
}

// The packages, the software centre, the manual pages and the programs' --version
// (tested with the programs) all name the one version of the build.
TEST(DesktopIdentity, EveryPlaceNamesTheBuildsVersion)
{
    const QString version = QStringLiteral(LITRION_VERSION);
    struct Place {
        QString file;
        QString pattern;  // its one group is the version
    };
    const Place places[] = {
        {QStringLiteral("packaging/changelog"), QStringLiteral("^litrion \\(([^)]+)\\)")},
        {QStringLiteral("data/%1.metainfo.xml").arg(litrion::desktop::AppId), QStringLiteral("<release version=\"([^\"]+)\"")},
        {QStringLiteral("docs/man/en/litrion.1"), QStringLiteral("^\\.TH .* \"Litrion ([^\"]+)\"")},
        {QStringLiteral("docs/man/en/litrion-tool.1"), QStringLiteral("^\\.TH .* \"Litrion ([^\"]+)\"")},
        {QStringLiteral("docs/man/ru/litrion.1"), QStringLiteral("^\\.TH .* \"Литрион ([^\"]+)\"")},
        {QStringLiteral("docs/man/ru/litrion-tool.1"), QStringLiteral("^\\.TH .* \"Литрион ([^\"]+)\"")},
    };
    for (const Place& place : places) {
        const QRegularExpression pattern(place.pattern, QRegularExpression::MultilineOption);
        EXPECT_EQ(pattern.match(sourceFile(place.file)).captured(1), version) << place.file.toStdString();
    }
}

// Started by its desktop name, as the README and the manual page say.
TEST(DesktopIdentity, TheDocsSayHowToStartTheTrainerByItsDesktopName)
{
    const QString command = QStringLiteral("gtk-launch %1").arg(litrion::desktop::AppId);
    EXPECT_TRUE(sourceFile(QStringLiteral("README.md")).contains(command));
    for (const char* page : {"docs/man/en/litrion.1", "docs/man/ru/litrion.1"})
        EXPECT_TRUE(sourceFile(QString::fromLatin1(page)).contains(QString(command).replace(QLatin1Char('-'), QStringLiteral("\\-"))))
            << page;
}

} // namespace
