#pragma once

#include <QIcon>
#include <QString>

// How the desktop tells the trainer's windows apart and ties them to its launcher.
namespace litrion::desktop {

// The name of the desktop entry, the AppStream id and the icon's name in one.
inline const QString AppId = QStringLiteral("io.github.litrion.Litrion");

// The installed icon when the program runs from its installed place (programDir is the
// folder of the executable), else the copy built into the program.
QIcon programIcon(const QString& programDir);

// Name, desktop entry and icon for the running application. Its windows carry the X11
// instance name "litrion", the program's file name, which the desktop entry's
// StartupWMClass names.
void applyIdentity();

} // namespace litrion::desktop
