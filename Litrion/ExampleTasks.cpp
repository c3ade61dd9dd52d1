/*
 * Builds the example-task menu on demand. On the menu's first aboutToShow, fill scans the
 * candidate folders in order, stops at the first one holding any task file, and adds one action
 * per readable task, with the task's absolute path as the action's data. Tasks named in that
 * folder's index come first, under headings by move count; the remaining tasks follow, titled by
 * their first line. Each later opening only refreshes the ticks, asking `solved` about every
 * action that carries a path.
 */
#include "ExampleTasks.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QSet>
#include <QStandardPaths>
#include <optional>

#include "Bytes.h"
#include "CountWords.h"
#include "FileIO.h"
#include "FileKind.h"
#include "PlainText.h"
#include "TaskFile.h"
#include "TaskIndex.h"
#include "TextEncoding.h"
#include "UserTexts.h"

namespace {

// The index's fewest moves that still make a task easy, and then of middle difficulty.
constexpr int EasyMoves = 6;
constexpr int MiddleMoves = 10;

const QString IndexName = QStringLiteral("index.tsv");

QStringList taskFolders()
{
    // The copy beside the executable is tried before the desktop's data folders, and fill uses
    // only the first folder with task files, so an installed collection hides the others.
    QStringList folders;
    folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/litrion/tasks"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("litrion/tasks"));
    return folders;
}

// The collection's files are small and plain: anything else in its folder (a pipe, a
// device, a huge file) is left out rather than waited for on the window's thread.
std::optional<std::string> readSmallFile(const QString& path)
{
    constexpr std::size_t CollectionFileBytes = 1 << 20;
    if (!readsAtOnce(path))
        return std::nullopt;
    ReadLimits limits;
    limits.maxBytes = CollectionFileBytes;
    // Any FileError from the read gives no file instead of an exception, so one bad file only
    // loses its menu entry.
    try {
        return readWholeFile(path, limits);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<litrion::TaskFile> readTaskAt(const QString& path)
{
    const std::optional<std::string> bytes = readSmallFile(path);
    if (!bytes)
        return std::nullopt;
    litrion::TaskFile task = litrion::readTask(*bytes);
    if (!task.ok())
        return std::nullopt;
    return task;
}

// The first line of the task, or its file name when the task says nothing.
QString titleOf(const litrion::TaskFile& task, const QString& name)
{
    const QString title = fromBytes(litrion::readableText(task.Text));
    return title.isEmpty() ? name : title;
}

// "7": the number a file of the collection starts with, as in "07-8-5-3-4.ltsk".
QString numberOf(const QString& name)
{
    qsizetype digits = 0;
    while (digits < name.size() && name[digits].isDigit())
        ++digits;
    // Only the leading digits count: "07-8-5-3-4.ltsk" gives "07", which toInt turns into "7"; a
    // name without leading digits gives an empty number and no "7. " prefix.
    const QString number = name.left(digits);
    return number.isEmpty() ? QString() : QString::number(number.toInt());
}

// "7. Сосуды 8, 5, 3 л: 4 л в любом сосуде — 6 ходов".
QString entryText(const litrion::TaskIndexEntry& entry, const litrion::TaskFile& task, const QString& name)
{
    QStringList vessels;
    // Capacities of 0 or less are left out of the list, so 8, 5, 0 reads "8, 5"; goalText still
    // gets all three.
    for (const std::int32_t capacity : task.Capacities)
        if (capacity > 0)
            vessels << QString::number(capacity);
    const litrion::Amounts capacities{task.Capacities[0], task.Capacities[1], task.Capacities[2]};
    const QString number = numberOf(name);
    return (number.isEmpty() ? QString() : number + QStringLiteral(". "))
        + QStringLiteral("Сосуды %1 л: %2\u00A0— %3")
              .arg(vessels.join(QStringLiteral(", ")), fromBytes(litrion::goalText(entry.goal, capacities)),
                   fromBytes(litrion::movesText(entry.moves)));
}

// For example, 6 moves is easy, 7 is middle and 11 is hard; fill compares the returned headings,
// so one level must always give the same text.
QString levelOf(int moves)
{
    if (moves <= EasyMoves)
        return QStringLiteral("Лёгкие: до %1").arg(fromBytes(litrion::movesText(EasyMoves)));
    if (moves <= MiddleMoves)
        return QStringLiteral("Средние: %1–%2").arg(EasyMoves + 1).arg(fromBytes(litrion::movesText(MiddleMoves)));
    return QStringLiteral("Трудные: больше %1").arg(fromBytes(litrion::movesText(MiddleMoves)));
}

void addTask(QMenu* menu, const QString& text, const QString& path, const std::function<void(const QString&)>& open)
{
    QAction* example = menu->addAction(plainMenuText(text));
    example->setData(path);
    QObject::connect(example, &QAction::triggered, menu, [open, path] { open(path); });
}

std::vector<litrion::TaskIndexEntry> readIndexIn(const QDir& dir)
{
    // A missing or unreadable index gives an empty list, and then every task takes the unlisted
    // path and is titled by its text.
    const std::optional<std::string> bytes = dir.exists(IndexName) ? readSmallFile(dir.absoluteFilePath(IndexName)) : std::nullopt;
    return bytes ? litrion::readTaskIndex(*bytes) : std::vector<litrion::TaskIndexEntry>{};
}

void fill(QMenu* menu, const std::function<void(const QString&)>& open)
{
    for (const QString& folder : taskFolders()) {
        const QDir dir(folder);
        const QStringList names =
            dir.entryList({QStringLiteral("*.") + extensionOf(FileKind::Task)}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            continue;
        // The index orders the tasks from easy to hard; a task it does not list comes last.
        QSet<QString> listed;
        QString level;
        for (const litrion::TaskIndexEntry& entry : readIndexIn(dir)) {
            const QString name = fromBytes(entry.file);
            if (!names.contains(name) || listed.contains(name))
                continue;
            const QString path = dir.absoluteFilePath(name);
            const std::optional<litrion::TaskFile> task = readTaskAt(path);
            if (!task)
                continue;
            listed.insert(name);
            // A heading is added only when the level differs from the previous entry's, so an
            // index not ordered by moves would repeat headings.
            if (levelOf(entry.moves) != level) {
                level = levelOf(entry.moves);
                menu->addSection(level);
            }
            addTask(menu, entryText(entry, *task, name), path, open);
        }
        bool others = false;
        for (const QString& name : names) {
            if (listed.contains(name))
                continue;
            const QString path = dir.absoluteFilePath(name);
            const std::optional<litrion::TaskFile> task = readTaskAt(path);
            if (!task)
                continue;
            // The "Другие" heading comes once, before the first unlisted task, and only when the
            // index already placed some tasks.
            if (!others && !listed.isEmpty())
                menu->addSection(QStringLiteral("Другие"));
            others = true;
            addTask(menu, titleOf(*task, name), path, open);
        }
        return;
    }
    menu->addAction(QStringLiteral("(примеры не найдены)"))->setEnabled(false);
}

} // namespace

void addExampleTasks(QMenu* menu, std::function<void(const QString& path)> open,
    std::function<bool(const QString& path)> solved)
{
    // open and solved are moved into the lambda and live as long as the menu; fill runs only while
    // the menu is empty, so the files are read once.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, open = std::move(open), solved = std::move(solved)] {
        if (menu->isEmpty())
            fill(menu, open);
        for (QAction* example : menu->actions()) {
            const QString path = example->data().toString();
            if (path.isEmpty())
                continue;
            // Only a solved task carries a mark: an empty box beside every other would be noise.
            const bool done = solved(path);
            // An unsolved task is made uncheckable, so it shows no empty box.
            example->setCheckable(done);
            example->setChecked(done);
        }
    });
}
