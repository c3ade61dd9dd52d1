/*
 * Turns command-line option values into numbers, amounts, vessels, goals and starting vessels,
 * throwing UsageError with the option's name when a value does not read. GoalOptions takes the
 * goal from --target/--vessel or --state, or else from the task's wording. PuzzleStart builds the
 * starting vessels from the task, optionally overwriting their water with --start amounts.
 */
#include "OptionValues.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

#include "AlgorithmFile.h"
#include "Bytes.h"
#include "FileIO.h"
#include "GoalWording.h"
#include "Grade.h"
#include "IntegerParse.h"
#include "NativePath.h"
#include "TaskFileReason.h"
#include "TaskReading.h"
#include "Tool.h"
#include "ToolOutput.h"
#include "UserTexts.h"

namespace litrion::tool {

std::int32_t parseInteger(const QString& text, const QString& option)
{
    // Anchored at both ends with \A and \z, so an empty text, surrounding spaces, "0x10" or "1e3"
    // never match; the expression is compiled once.
    static const QRegularExpression plainDecimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!plainDecimal.match(text).hasMatch())
        throw UsageError(QStringLiteral("%1: «%2» — не целое десятичное число").arg(option, text));
    // The pattern leaves only the range for convertInt to refuse.
    const IntConversion number = convertInt(text.toStdString());
    // Reached only for digit strings too large for 32 bits, for example "2147483648".
    if (!number.ok())
        throw UsageError(
            QStringLiteral("%1: число %2 вне пределов от -2147483648 до 2147483647").arg(option, text));
    return number.Value;
}

Amounts parseAmounts(const QString& text, const QString& option)
{
    // Splitting on ',' keeps empty parts, so "4,4" (two parts) and "4,4,0," (four) are refused
    // here, and "4,,0" fails later in parseInteger on its empty part.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        throw UsageError(
            QStringLiteral("%1: нужны три числа через запятую (для A, B и C), например 4,4,0; дано «%2»")
                .arg(option, text));
    return {parseInteger(parts[0], option), parseInteger(parts[1], option), parseInteger(parts[2], option)};
}

int parseVessel(const QString& text, const QString& option)
{
    // Only a one-character text is looked up, with CyrillicLetters::None passed to vesselOfLetter;
    // anything longer, or a letter that gives no vessel, reaches the error.
    if (text.size() == 1)
        if (const std::optional<int> vessel = vesselOfLetter(text[0].unicode(), CyrillicLetters::None))
            return *vessel;
    throw UsageError(QStringLiteral("%1: сосуда «%2» нет, есть A, B и C").arg(option, text));
}

namespace {

const QString TargetOption = QStringLiteral("target");
const QString VesselOption = QStringLiteral("vessel");
const QString StateOption = QStringLiteral("state");

} // namespace

QList<QCommandLineOption> GoalOptions::options()
{
    return {QCommandLineOption(TargetOption, QStringLiteral("отмерить N литров в любом сосуде"), QStringLiteral("N")),
        QCommandLineOption(VesselOption, QStringLiteral("вместе с --target: именно в этом сосуде"),
            QStringLiteral("A|B|C")),
        QCommandLineOption(StateOption, QStringLiteral("получить ровно такие количества в A, B и C"),
            QStringLiteral("a,b,c"))};
}

std::optional<SolverGoal> GoalOptions::goal(const CommandParser& parser)
{
    const bool target = parser.isSet(TargetOption);
    const bool state = parser.isSet(StateOption);
    // The checks run in a fixed order: both goals given, then --vessel without --target, so a
    // contradiction is reported before any value is parsed.
    if (target && state)
        throw UsageError(QStringLiteral("нужна одна цель: либо --target, либо --state"));
    if (!target && parser.isSet(VesselOption))
        throw UsageError(QStringLiteral("--vessel уточняет только --target"));
    if (state)
        return SolverGoal::exactState(parseAmounts(parser.value(StateOption), QStringLiteral("--state")));
    if (!target)
        return std::nullopt;
    // For example "--target 0" or "--target -3" is refused, while "--target 4" without --vessel
    // gives anyVessel(4).
    const std::int32_t amount = parseInteger(parser.value(TargetOption), QStringLiteral("--target"));
    // Nothing to measure out: a slip of the command line, not a puzzle without a solution.
    if (amount <= 0)
        throw UsageError(
            QStringLiteral("--target: нужно положительное число, дано «%1»").arg(parser.value(TargetOption)));
    if (!parser.isSet(VesselOption))
        return SolverGoal::anyVessel(amount);
    return SolverGoal::inVessel(parseVessel(parser.value(VesselOption), QStringLiteral("--vessel")), amount);
}

TaskGoal GoalOptions::goalOfTask(const std::optional<SolverGoal>& given, const TaskFile& task)
{
    // The task text is read even when a goal is given, because the rules it yields still apply to
    // the given goal.
    const TaskReading read = readTaskText(task.Text, task.Capacities);
    // A goal given here is still reached under the task's rules, as in the trainer.
    if (given)
        return {given->under(read.rules), false};
    // Without a given goal, a goal read from the wording is used and marked as fromTask. Otherwise
    // the error names the goal that had nothing to measure, or the refusal text, or neither, in
    // that order.
    if (read.goal)
        return {*read.goal, true};
    if (read.nothingToMeasure)
        throw UsageError(QStringLiteral("в тексте задания цель «%1» — отмерять нечего; задайте её: --target N или --state a,b,c")
                             .arg(fromBytes(goalText(*read.nothingToMeasure))));
    if (!read.refusal.empty())
        throw UsageError(QStringLiteral("в тексте задания цель не прочитана: %1; задайте её: --target N или --state a,b,c")
                             .arg(fromBytes(read.refusal)));
    throw UsageError(QStringLiteral("в тексте задания цель не прочитана; задайте её: --target N или --state a,b,c"));
}

QString TaskGoal::line() const
{
    const QString text = fromBytes(goalText(goal));
    // fromTask only switches the prefix; the goal text itself comes from goalText in both cases.
    return fromTask ? QStringLiteral("Цель (из текста задания): %1").arg(text) : QStringLiteral("Цель: %1").arg(text);
}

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
    // Absent --start yields nullopt, so callers keep the task's own start.
    if (!parser.isSet(StartOption))
        return std::nullopt;
    return parseAmounts(parser.value(StartOption), QStringLiteral("--start"));
}

TBuckets PuzzleStart::buckets(const TaskFile& task, const std::optional<Amounts>& water)
{
    // As the trainer loads it: empty, or filled as the wording says.
    if (!water)
        return taskStart(task);
    // With --start, the default puzzle is shaped by the task and then each vessel's water is
    // overwritten by the matching amount, A, B, C in order.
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
    // An unreachable goal gets its own exit code; every other failure gives Failed. The reason
    // goes to both the JSON and the text output.
    return failure.unreachable() ? Unreachable : Failed;
}

} // namespace litrion::tool
