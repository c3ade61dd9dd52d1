/*
 * Implements the solve subcommand: it reads the goal, any starting amounts and any output file
 * from the parsed command line, loads the task and runs the solver from that start. The goal and
 * the output path are checked before the task file is read. An unsolvable start returns whatever
 * PuzzleStart::refuse reports. A solved one is first saved atomically through writeMoves when
 * --output is set, then listed through ToolOutput as plain lines or as one JSON object.
 */
#include "SolveCommand.h"

#include <QStringList>
#include <array>

#include "AlgorithmFile.h"
#include "ExitCode.h"
#include "FileIO.h"
#include "GoalOptions.h"
#include "InputFiles.h"
#include "PuzzleStart.h"
#include "ToolOutput.h"
#include "ToolText.h"
#include "UsageError.h"

namespace litrion::tool {

namespace {

const QString OutputOption = QStringLiteral("output");

// The solution must not take the place of the task it solves, by whatever name it is given.
void refuseOutputOver(const QString& task, const QString& output)
{
    // The refusal is a FileError, which parseAndRun reports as a failed answer with status Failed
    // rather than as a wrong command line.
    if (sameFile(task, output))
        throw FileError(QStringLiteral("Не удалось сохранить файл «%1»: это файл самого задания, решение его бы заменило")
                            .arg(output)
                            .toStdString());
}

} // namespace

CommandSyntax SolveCommand::syntax() const
{
    // The two 1s are the minimum and maximum counts of positional arguments, so exactly one task
    // path is accepted; --json and --help are added by CommandParser on top of these options.
    return {QStringLiteral("solve"),
        QStringLiteral("ЗАДАНИЕ (--target N [--vessel A|B|C] | --state a,b,c) [--start a,b,c] [--output ФАЙЛ] [--json]"),
        QStringLiteral("Находит кратчайшее решение задания и печатает его команды, по одной в строке.\n"
                       "Сосуды в начале пусты, как после загрузки задания в тренажёр, если не задан --start.\n"
                       "Код 2, если цель недостижима (причина выводится в стандартный поток ошибок);\n"
                       "код 1, если задание не читается или решать его перебором нельзя."),
        1, 1,
        GoalOptions::options() << PuzzleStart::option()
                               << QCommandLineOption(OutputOption,
                                      QStringLiteral("ещё и записать решение в файл алгоритма, который загрузит тренажёр"),
                                      QStringLiteral("ФАЙЛ"))};
}

QString SolveCommand::summary() const
{
    return QStringLiteral("найти кратчайшее решение задания");
}

SolverGoal SolveCommand::goalOf(const CommandParser& parser)
{
    // GoalOptions::goal yields nothing when no goal option was given, and that case becomes a
    // usage error here.
    if (const std::optional<SolverGoal> goal = GoalOptions::goal(parser))
        return *goal;
    throw UsageError(QStringLiteral("не задана цель: --target N или --state a,b,c"));
}

int SolveCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    const SolverGoal goal = goalOf(parser);
    const std::optional<Amounts> water = PuzzleStart::amounts(parser);
    // The parser has already required exactly one positional argument, so the first one is the
    // task path.
    const QString taskPath = parser.arguments().constFirst();
    if (parser.isSet(OutputOption))
        refuseOutputOver(taskPath, parser.value(OutputOption));
    const TBuckets start = PuzzleStart::buckets(InputFiles::readTask(taskPath), water);

    const SolveResult result = Solver().solve(start, goal);
    // A failed solve carries its reason in result.failure, and PuzzleStart::refuse turns it into
    // the command's exit status.
    if (!result.solved())
        return PuzzleStart::refuse(*result.failure, output);

    // The file is written before any move is printed, so a failure to save it is thrown as a
    // FileError while standard output still holds nothing of the list.
    if (parser.isSet(OutputOption))
        writeFileAtomically(parser.value(OutputOption), FileContent([&result](const ContentSink& sink) { writeMoves(result.ops, sink); }));
    // A solution can run to millions of moves: each is written as it comes, from the
    // twelve texts made once.
    std::array<QString, AllOperations.size()> texts;
    // Each operation's enum value indexes the array, so commandText is converted once per
    // operation rather than once per move.
    for (Operation op : AllOperations)
        texts[static_cast<std::size_t>(op)] = fromBytes(commandText(op));
    // In JSON mode this opens {"ok":true,"moves":N,"steps":[ and each move becomes a string item;
    // in text mode it prints nothing and each move becomes its own line.
    output.beginList({{"ok", true}, {"moves", static_cast<qint64>(result.ops.size())}}, QStringLiteral("steps"));
    for (Operation op : result.ops)
        output.listItem(texts[static_cast<std::size_t>(op)]);
    output.endList();
    return Success;
}

} // namespace litrion::tool
