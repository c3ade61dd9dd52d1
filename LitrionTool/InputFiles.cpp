/*
 * Reads the tool's task and algorithm files and turns every failure into an InputError. readBytes
 * loads a file by its full path and rewraps a FileError with the path as given and the kind's
 * name. readTask also throws when the parsed task is not ok, carrying the bad line and the reason
 * from taskFileReason. InputError's terminal text makes control characters visible, and shownPath
 * does the same for file names.
 */
#include "InputFiles.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

#include "AlgorithmFile.h"
#include "Bytes.h"
#include "FileIO.h"
#include "GoalWording.h"
#include "IntegerParse.h"
#include "NativePath.h"
#include "TaskFileReason.h"
#include "Tool.h"
#include "ToolOutput.h"
#include "UserTexts.h"

namespace litrion::tool {

InputError::InputError(QString file, QString kind, QString message, std::size_t line)
    : std::runtime_error(message.toStdString())
    , file_(std::move(file))
    , kind_(std::move(kind))
    , message_(std::move(message))
    , line_(line)
{
}

QJsonObject InputError::toJson() const
{
    QJsonObject object{{"file", file_}, {"kind", kind_}, {"ok", false}, {"error", message_}};
    if (line_ > 0)
        object.insert("line", static_cast<qint64>(line_));
    if (!reason_.empty())
        object.insert("reason", fromBytes(reason_));
    return object;
}

QString InputError::toText() const
{
    // The message names the file, whose name may hold any character but '/'.
    const QString message = visibleControls(message_);
    // The reason wins over the line number; a bare message results only when there is neither.
    if (!reason_.empty())
        return message + QLatin1Char('\n') + printable(reason_);
    if (line_ == 0)
        return message;
    return QStringLiteral("%1 (строка %2)").arg(message, QString::number(line_));
}

namespace {

// The trainer names files by the full path its dialog returns; messages here match.
QString fullPath(const QString& path)
{
    return absolutePath(path);
}

} // namespace

// Task and Algorithm have their own names; Unknown, and any value outside the enum, falls through
// to "unknown".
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
        // Only the reading is done by full path; the report keeps the path as the user wrote it
        // and has no line, since the file as a whole could not be read.
        throw InputError(path, kindName(kind), QString::fromStdString(error.what()));
    }
}

TaskFile InputFiles::readTask(const QString& path)
{
    TaskFile task = litrion::readTask(readBytes(path, Kind::Task));
    if (!task.ok()) {
        // The message is the trainer's FileErrorText followed by the full path, and task.BadLine
        // becomes the 1-based line of the report.
        InputError error(path, kindName(Kind::Task), fromBytes(FileErrorText) + fullPath(path), task.BadLine);
        error.setReason(taskFileReason(task));
        throw error;
    }
    return task;
}

LineStore InputFiles::readAlgorithm(const QString& path)
{
    return litrion::readAlgorithm(readBytes(path, Kind::Algorithm));
}

QString shownPath(const QString& path)
{
    return visibleControls(readablePath(path));
}

QJsonArray amountsJson(const Amounts& amounts)
{
    // Always three elements, in vessel order A, B, C.
    return {amounts[0], amounts[1], amounts[2]};
}

} // namespace litrion::tool
