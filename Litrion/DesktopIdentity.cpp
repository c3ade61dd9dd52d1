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
    // WM_CLASS is then "litrion" (the program's file name), "Литрион"; docks match the first,
    // Latin, part against the launcher's StartupWMClass. A display name is not set: Qt would
    // append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Литрион"));
    QGuiApplication::setDesktopFileName(AppId);
    QApplication::setWindowIcon(programIcon(QCoreApplication::applicationDirPath()));
}

} // namespace desktop
