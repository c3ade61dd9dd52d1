#include "ExampleTasks.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>

#include "Bytes.h"
#include "FileIO.h"
#include "FileKind.h"
#include "TaskFile.h"
#include "TextEncoding.h"

namespace {

QStringList taskFolders()
{
    QStringList folders;
    folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/litrion/tasks"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("litrion/tasks"));
    return folders;
}

// The first line of the task, or its file name when the task says nothing or cannot be read.
QString titleOf(const QString& path, const QString& name)
{
    try {
        const QString title = fromBytes(litrion::readableText(litrion::readTask(readWholeFile(path)).Text));
        return title.isEmpty() ? name : title;
    } catch (const FileError&) {
        return {};
    }
}

void fill(QMenu* menu, const std::function<void(const QString&)>& open)
{
    for (const QString& folder : taskFolders()) {
        const QDir dir(folder);
        const QStringList names =
            dir.entryList({QStringLiteral("*.") + extensionOf(FileKind::Task)}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            continue;
        for (const QString& name : names) {
            const QString path = dir.absoluteFilePath(name);
            const QString title = titleOf(path, name);
            if (title.isEmpty())
                continue;
            QAction* example = menu->addAction(title);
            example->setData(path);
            QObject::connect(example, &QAction::triggered, menu, [open, path] { open(path); });
        }
        return;
    }
    menu->addAction(QStringLiteral("(примеры не найдены)"))->setEnabled(false);
}

} // namespace

void addExampleTasks(QMenu* menu, std::function<void(const QString& path)> open)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, open = std::move(open)] {
        if (menu->isEmpty())
            fill(menu, open);
    });
}
