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

// Values of command-line options. Each throws UsageError naming `option` when the
// text does not fit.

// Plain decimal (an optional sign and digits) within the signed 32-bit range. The
// hexadecimal and other forms that task files accept are refused here: on a command
// line "010" or "$A" is far more likely a slip than a wish.
std::int32_t parseInteger(const QString& text, const QString& option);

// Three plain decimal numbers for A, B and C, separated by commas: "4,4,0".
Amounts parseAmounts(const QString& text, const QString& option);

// A, B or C in either case.
int parseVessel(const QString& text, const QString& option);

// The goal a report or a search aims at, and where it came from.
struct TaskGoal {
    SolverGoal goal;
    bool fromTask = false;  // read from the wording of the task's first line

    // "Цель (из текста задания): 4 л в любом сосуде"
    QString line() const;
};

// --target N [--vessel X] | --state a,b,c: a goal given on the command line.
class GoalOptions {
public:
    static QList<QCommandLineOption> options();

    // The goal the options give, or nothing when none is given; throws UsageError
    // when they do not read or contradict each other.
    static std::optional<SolverGoal> goal(const CommandParser& parser);

    // The goal given, or else the one the task's wording asks for; throws UsageError
    // when there is neither.
    static TaskGoal goalOfTask(const std::optional<SolverGoal>& given, const TaskFile& task);
};

// Where a search or a replay begins: the vessels as the trainer sets them when it
// loads the task (all empty, or filled as its wording says), unless --start gives the amounts.
class PuzzleStart {
public:
    static QCommandLineOption option();

    // The amounts of --start, if given; throws UsageError when they do not read.
    static std::optional<Amounts> amounts(const CommandParser& parser);

    static TBuckets buckets(const TaskFile& task, const std::optional<Amounts>& water);

    // Why the search or the replay cannot begin, reported alike by every command; the exit code.
    static int refuse(const SolverFailure& failure, ToolOutput& output);
};

} // namespace litrion::tool
