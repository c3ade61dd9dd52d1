#pragma once

#include <QString>
#include <functional>

class QMenu;

// "Примеры задач": the task collection, found beside the program (installed, or in
// the build tree) or in the desktop's data folders. The menu is filled when it first
// opens, so nothing is read at start-up; choosing an item calls `open` with its path.
void addExampleTasks(QMenu* menu, std::function<void(const QString& path)> open);
