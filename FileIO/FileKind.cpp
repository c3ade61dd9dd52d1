/*
 * Tells a task from an algorithm by a case-insensitive extension, and builds dialog filters and
 * help text from the same two extensions, so they cannot drift apart.
 */
#include "FileKind.h"

#include <QFileInfo>

FileKind fileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lower-cased first, so "A.LTSK" is a Task; a name without a dot has an empty
    // suffix and gives Unknown.
    for (FileKind kind : {FileKind::Task, FileKind::Algorithm})
        if (suffix == extensionOf(kind))
            return kind;
    return FileKind::Unknown;
}

QString extensionOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Task:
        return QStringLiteral("ltsk");
    case FileKind::Algorithm:
        return QStringLiteral("lprg");
    case FileKind::Unknown:
        break;
    }
    return {};
}

QString dialogFilter(FileKind kind)
{
    const QString name = kind == FileKind::Task ? QStringLiteral("Задания") : QStringLiteral("Алгоритм");
    return QStringLiteral("%1|*.%2").arg(name, extensionOf(kind));
}

QString fileKindsText()
{
    return QStringLiteral("задание (.%1) или алгоритм (.%2)").arg(extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm));
}
