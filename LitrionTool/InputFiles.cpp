#include "InputFiles.h"

#include "AlgorithmFile.h"
#include "FileIO.h"
#include "InputError.h"
#include "NativePath.h"
#include "TaskReason.h"
#include "UserTexts.h"
#include "Bytes.h"

namespace litrion::tool {

namespace {

// The trainer names files by the full path its dialog returns; messages here match.
QString fullPath(const QString& path)
{
    return absolutePath(path);
}

} // namespace

QString InputFiles::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Task:
        return QStringLiteral("task");
    case Kind::Algorithm:
        return QStringLiteral("algorithm");
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::string InputFiles::readBytes(const QString& path, Kind kind)
{
    try {
        return readWholeFile(fullPath(path));
    } catch (const FileError& error) {
        throw InputError(path, kindName(kind), QString::fromStdString(error.what()));
    }
}

TaskFile InputFiles::readTask(const QString& path)
{
    TaskFile task = litrion::readTask(readBytes(path, Kind::Task));
    if (!task.ok()) {
        InputError error(path, kindName(Kind::Task), fromBytes(FileErrorText) + fullPath(path), task.BadLine);
        error.setReason(taskFileReason(task));
        throw error;
    }
    return task;
}

std::vector<std::string> InputFiles::readAlgorithm(const QString& path)
{
    return litrion::readAlgorithm(readBytes(path, Kind::Algorithm));
}

} // namespace litrion::tool
