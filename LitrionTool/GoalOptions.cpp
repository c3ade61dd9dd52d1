/*
 * Turns the goal options of the command line into a SolverGoal. The option names are kept in one
 * place so that options(), which declares them, and goal(), which reads them, use the same names.
 * goal() checks how the options combine before it parses any value, so a contradiction is reported
 * even when a value would not parse either.
 */
#include "GoalOptions.h"

#include "ArgumentValues.h"
#include "CommandParser.h"
#include "UsageError.h"

namespace litrion::tool {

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

// Example: "--target 4 --vessel B" gives inVessel(B, 4), "--target 4" alone gives anyVessel(4),
// "--state 0,4,4" gives exactState, and "--vessel B" alone or "--target 4 --state 0,4,4" is a
// UsageError.
std::optional<SolverGoal> GoalOptions::goal(const CommandParser& parser)
{
    const bool target = parser.isSet(TargetOption);
    const bool state = parser.isSet(StateOption);
    if (target && state)
        throw UsageError(QStringLiteral("нужна одна цель: либо --target, либо --state"));
    if (!target && parser.isSet(VesselOption))
        throw UsageError(QStringLiteral("--vessel уточняет только --target"));
    if (state)
        return SolverGoal::exactState(parseAmounts(parser.value(StateOption), QStringLiteral("--state")));
    // No goal option at all is not an error; the caller decides what to do, as grade does by
    // reading the goal from the task's text.
    if (!target)
        return std::nullopt;
    const std::int32_t amount = parseInteger(parser.value(TargetOption), QStringLiteral("--target"));
    // Nothing to measure out: a slip of the command line, not a puzzle without a solution.
    if (amount <= 0)
        throw UsageError(
            QStringLiteral("--target: нужно положительное число, дано «%1»").arg(parser.value(TargetOption)));
    if (!parser.isSet(VesselOption))
        return SolverGoal::anyVessel(amount);
    return SolverGoal::inVessel(parseVessel(parser.value(VesselOption), QStringLiteral("--vessel")), amount);
}

} // namespace litrion::tool
