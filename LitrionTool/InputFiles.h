#pragma once

#include <QCommandLineOption>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Amounts.h"
#include "Buckets.h"
#include "Bytes.h"
#include "FileKind.h"
#include "LineStore.h"
#include "Solver.h"
#include "SolverGoal.h"
#include "TaskFile.h"

namespace litrion::tool {

class CommandParser;
class ToolOutput;

// An input file the tool cannot use. It carries the report in both forms so every
// command describes a bad file the same way.
class InputError : public std::runtime_error {
public:
    // `line` is the 1-based line at fault, or 0 when the file as a whole is at fault.
    InputError(QString file, QString kind, QString message, std::size_t line = 0);

    // Why the line at fault does not read, as the trainer says it under the message (bytes).
    void setReason(std::string reason) { reason_ = std::move(reason); }

    QJsonObject toJson() const;
    QString toText() const;

private:
    QString file_;
    QString kind_;
    QString message_;
    std::size_t line_;
    std::string reason_;
};

// Reads the tool's input files exactly as the trainer loads them, so that what
// passes here opens there too. Failures are thrown as InputError.
class InputFiles {
public:
    using Kind = FileKind;

    // The kind as JSON reports name it.
    static QString kindName(Kind kind);

    // A task that does not read is an error, with the line at fault.
    static TaskFile readTask(const QString& path);
    static LineStore readAlgorithm(const QString& path);

private:
    static std::string readBytes(const QString& path, Kind kind);
};

// A file's name as text for the terminal shows it: decoded as readablePath does, with
// control characters made visible. JSON and CSV take readablePath alone.
QString shownPath(const QString& path);


QJsonArray amountsJson(const Amounts& amounts);

} // namespace litrion::tool
