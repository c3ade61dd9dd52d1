#include "DesktopIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace desktop {

QIcon programIcon(const QString& programDir)
{
    // One stat at start-up; the picture itself is read when the window is first shown.
    const QString installed =
        QDir(programDir).filePath(QStringLiteral("../share/icons/hicolor/48x48/apps/%1.png").arg(AppId));
    if (QFileInfo::exists(installed))
        return QIcon(installed);
    return QIcon(QStringLiteral(":/litrion/icons/%1.png").arg(AppId));
}

void applyIdentity()
{
    // The class part of WM_CLASS comes from the application's name: Latin, as docks match it
    // against the launcher's StartupWMClass. Titles and dialogs keep the Russian name.
    QApplication::setApplicationName(QStringLiteral("litrion"));
    QApplication::setApplicationDisplayName(QStringLiteral("Литрион"));
    QGuiApplication::setDesktopFileName(AppId);
    QApplication::setWindowIcon(programIcon(QCoreApplication::applicationDirPath()));
}

} // namespace desktop
