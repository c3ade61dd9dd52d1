#pragma once

#include <QIcon>
#include <QString>

// How the desktop tells the trainer's windows apart and ties them to its launcher.
namespace desktop {

// The name of the desktop entry, the AppStream id and the icon's name in one.
inline const QString AppId = QStringLiteral("io.github.litrion.Litrion");

// The installed icon when the program runs from its installed place (programDir is the
// folder of the executable), else the copy built into the program.
QIcon programIcon(const QString& programDir);

// Names, desktop entry and icon for the running application. Windows made afterwards
// carry the X11 class "litrion", the StartupWMClass of the desktop entry.
void applyIdentity();

} // namespace desktop
