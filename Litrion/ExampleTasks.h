#pragma once

#include <QString>
#include <functional>

class QMenu;

// "Примеры задач": the task collection, found beside the program (installed, or in
// the build tree) or in the desktop's data folders. The menu is filled when it first
// opens, so nothing is read at start-up: each task with its number, vessels, goal and
// fewest moves, grouped from easy to hard by its index; choosing an item calls `open`
// with its path. Each time the menu opens, the tasks for which `solved` says yes are
// ticked.
void addExampleTasks(QMenu* menu, std::function<void(const QString& path)> open,
    std::function<bool(const QString& path)> solved);
