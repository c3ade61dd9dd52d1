/*
 * Handles the --start option: declaring it, parsing its three amounts, and building the starting
 * vessels from the default puzzle shaped by the task. When amounts are given they replace each
 * vessel's water. refuse reports a solver failure the same way for every command and chooses the
 * exit code.
 */
#include "PuzzleStart.h"

#include "ArgumentValues.h"
#include "CommandParser.h"
#include "ExitCode.h"
#include "ToolOutput.h"

namespace litrion::tool {

namespace {

const QString StartOption = QStringLiteral("start");

} // namespace

QCommandLineOption PuzzleStart::option()
{
    return {StartOption, QStringLiteral("начальные количества воды в A, B и C вместо пустых сосудов"),
        QStringLiteral("a,b,c")};
}

std::optional<Amounts> PuzzleStart::amounts(const CommandParser& parser)
{
    if (!parser.isSet(StartOption))
        return std::nullopt;
    return parseAmounts(parser.value(StartOption), QStringLiteral("--start"));
}

TBuckets PuzzleStart::buckets(const TaskFile& task, const std::optional<Amounts>& water)
{
    // The task is applied over the default puzzle; without --start the water stays as applyTask
    // leaves it.
    TBuckets buckets = DefaultPuzzle();
    applyTask(task, buckets);
    if (water)
        for (std::size_t i = 0; i < buckets.size(); ++i)
            buckets[i].Water = (*water)[i];
    return buckets;
}

int PuzzleStart::refuse(const SolverFailure& failure, ToolOutput& output)
{
    const QString reason = QString::fromStdString(failure.message);
    output.failure({{"ok", false}, {"reason", reason}}, reason);
    // Unreachable is kept apart from Failed, so a script can tell an impossible goal from other
    // refusals.
    return failure.unreachable() ? Unreachable : Failed;
}

} // namespace litrion::tool
