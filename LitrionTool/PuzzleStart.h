#pragma once

#include <QCommandLineOption>
#include <optional>

#include "Amounts.h"
#include "Buckets.h"
#include "Solver.h"
#include "TaskFile.h"

namespace litrion::tool {

class CommandParser;
class ToolOutput;

// Where a search or a replay begins: the vessels as the trainer sets them when it
// loads the task (all empty), unless --start gives the amounts.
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
