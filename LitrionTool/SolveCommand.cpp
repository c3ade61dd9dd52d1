#include "SolveCommand.h"

#include <QStringList>

#include "AlgorithmFile.h"
#include "ArgumentValues.h"
#include "ExitCode.h"
#include "FileIO.h"
#include "InputFiles.h"
#include "PuzzleStart.h"
#include "ToolOutput.h"
#include "ToolText.h"
#include "UsageError.h"

namespace litrion::tool {

namespace {

const QString TargetOption = QStringLiteral("target");
const QString VesselOption = QStringLiteral("vessel");
const QString StateOption = QStringLiteral("state");
const QString OutputOption = QStringLiteral("output");

// The goal exists, it only cannot be reached; anything else means the search never ran.
bool unreachable(SolverReason reason)
{
    return reason == SolverReason::AboveCapacity || reason == SolverReason::NotGcdMultiple
        || reason == SolverReason::NotReachable;
}

} // namespace

CommandSyntax SolveCommand::syntax() const
{
    return {QStringLiteral("solve"),
        QStringLiteral("ЗАДАНИЕ (--target N [--vessel A|B|C] | --state a,b,c) [--start a,b,c] [--output ФАЙЛ] [--json]"),
        QStringLiteral("Находит кратчайшее решение задания и печатает его команды, по одной в строке.\n"
                       "Сосуды в начале пусты, как после загрузки задания в тренажёр, если не задан --start.\n"
                       "Код 2, если цель недостижима (причина выводится в стандартный поток ошибок);\n"
                       "код 1, если задание не читается или решать его перебором нельзя."),
        1, 1,
        {QCommandLineOption(TargetOption, QStringLiteral("отмерить N литров в любом сосуде"), QStringLiteral("N")),
            QCommandLineOption(VesselOption, QStringLiteral("вместе с --target: именно в этом сосуде"),
                QStringLiteral("A|B|C")),
            QCommandLineOption(StateOption, QStringLiteral("получить ровно такие количества в A, B и C"),
                QStringLiteral("a,b,c")),
            PuzzleStart::option(),
            QCommandLineOption(OutputOption,
                QStringLiteral("ещё и записать решение в файл алгоритма, который загрузит тренажёр"),
                QStringLiteral("ФАЙЛ"))}};
}

QString SolveCommand::summary() const
{
    return QStringLiteral("найти кратчайшее решение задания");
}

SolverGoal SolveCommand::goalOf(const CommandParser& parser)
{
    const bool target = parser.isSet(TargetOption);
    const bool state = parser.isSet(StateOption);
    if (target && state)
        throw UsageError(QStringLiteral("нужна одна цель: либо --target, либо --state"));
    if (!target && !state)
        throw UsageError(QStringLiteral("не задана цель: --target N или --state a,b,c"));
    if (state) {
        if (parser.isSet(VesselOption))
            throw UsageError(QStringLiteral("--vessel уточняет только --target"));
        return SolverGoal::exactState(parseAmounts(parser.value(StateOption), QStringLiteral("--state")));
    }
    const std::int32_t amount = parseInteger(parser.value(TargetOption), QStringLiteral("--target"));
    // Nothing to measure out: a slip of the command line, not a puzzle without a solution.
    if (amount <= 0)
        throw UsageError(
            QStringLiteral("--target: нужно положительное число, дано «%1»").arg(parser.value(TargetOption)));
    if (!parser.isSet(VesselOption))
        return SolverGoal::anyVessel(amount);
    return SolverGoal::inVessel(parseVessel(parser.value(VesselOption), QStringLiteral("--vessel")), amount);
}

std::vector<std::string> SolveCommand::commandLines(const std::vector<Operation>& ops)
{
    std::vector<std::string> lines;
    lines.reserve(ops.size());
    for (Operation op : ops)
        lines.emplace_back(commandText(op));
    return lines;
}

int SolveCommand::reportFailure(const SolverFailure& failure, ToolOutput& output)
{
    const QString reason = QString::fromStdString(failure.message);
    output.failure({{"ok", false}, {"reason", reason}}, reason);
    return unreachable(failure.reason) ? Unreachable : Failed;
}

int SolveCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    const SolverGoal goal = goalOf(parser);
    const std::optional<Amounts> water = PuzzleStart::amounts(parser);
    const TBuckets start = PuzzleStart::buckets(InputFiles::readTask(parser.arguments().constFirst()), water);

    const SolveResult result = Solver().solve(start, goal);
    if (!result.solved())
        return reportFailure(*result.failure, output);

    const std::vector<std::string> steps = commandLines(result.ops);
    if (parser.isSet(OutputOption))
        writeFileAtomically(parser.value(OutputOption), writeAlgorithm(steps));
    QStringList text;
    for (const std::string& step : steps)
        text << fromBytes(step);
    if (!text.isEmpty())
        output.text(text.join(QLatin1Char('\n')));
    output.object({{"ok", true}, {"moves", static_cast<qint64>(steps.size())}, {"steps", linesJson(steps)}});
    return Success;
}

} // namespace litrion::tool
