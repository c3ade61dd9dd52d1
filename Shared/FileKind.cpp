/*
 * Sorts a path by its lowercased suffix, so "A.LTSK" is a task and anything unmatched is Unknown.
 */
#include "FileKind.h"

#include <QFileInfo>

FileKind fileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ltsk"))
        return FileKind::Task;
    if (suffix == QLatin1String("lprg"))
        return FileKind::Algorithm;
    return FileKind::Unknown;
}
