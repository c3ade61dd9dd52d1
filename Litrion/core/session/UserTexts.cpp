/*
 * Builds the texts shown about a session and its tasks. A replay that stopped is explained by
 * replayStopText, which puts replayStopReason after the line. That reason asks refusalOfLine for a
 * refused move and calls the line "not a command" otherwise. fillText and goalText describe
 * amounts and goals, and name only the vessels the capacities give.
 */
#include "UserTexts.h"

#include "CommandRefusal.h"
#include "LineText.h"

namespace litrion {

std::string replayStopReason(const Session& session, const Session::ReplayResult& result)
{
    const std::string_view line = session.commands().line(result.line);
    // Any outcome other than Refused is reported as a line that is not a command.
    return result.outcome == Session::ReplayOutcome::Refused ? refusedMoveText(refusalOfLine(session, line))
                                                             : notACommandText(line);
}

std::string replayStopText(const Session& session, const Session::ReplayResult& result)
{
    const auto number = static_cast<std::size_t>(result.line) + 1;
    return lineFaultOpening(number, session.commands().line(result.line), replayStopReason(session, result));
}

std::string_view refusalOfLine(const Session& session, std::string_view line)
{
    const std::optional<Operation> op = operationFromText(line);
    const std::string_view reason = op ? session.refusalOf(*op) : std::string_view{};
    // A line that names no operation, or an operation the session gives no reason against, gets
    // the absent vessel C's reason.
    return reason.empty() ? NoVesselCReason : reason;
}

std::string fillText(const Amounts& water, const Amounts& capacities)
{
    std::string text;
    for (std::size_t vessel = 0; vessel < water.size(); ++vessel) {
        // Vessels of capacity 0 or less are left out, so capacities {8, 5, 0} give two parts.
        if (capacities[vessel] <= 0)
            continue;
        text += (text.empty() ? "" : ", ") + vesselName(static_cast<int>(vessel)) + ": " + std::to_string(water[vessel])
            + " из " + std::to_string(capacities[vessel]);
    }
    return text;
}

std::string goalText(const SolverGoal& goal, const Amounts& capacities)
{
    switch (goal.kind) {
    case SolverGoal::AnyVessel:
        return std::to_string(goal.amount) + " л в любом сосуде";
    case SolverGoal::Vessel:
        return std::to_string(goal.amount) + " л в сосуде " + vesselName(goal.vessel);
    case SolverGoal::State:
        // An exact state is written out after the switch.
        break;
    case SolverGoal::Split: {
        // The two vessels, when only one pair of them can hold the parts.
        std::string pair;
        // Counts the vessel pairs that can each hold the amount. With capacities {8, 5, 3} and
        // amount 4, only the pair 0 and 1 qualifies and is named. With amount 2, all three pairs
        // qualify, so no pair is named. An amount of 0 or less finds no pair.
        int pairs = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                if (capacities[static_cast<std::size_t>(a)] >= goal.amount && capacities[static_cast<std::size_t>(b)] >= goal.amount
                    && goal.amount > 0) {
                    ++pairs;
                    pair = vesselName(a) + " и " + vesselName(b);
                }
        return "по " + std::to_string(goal.amount) + " л в " + (pairs == 1 ? pair : std::string("двух сосудах"));
    }
    }
    std::string text;
    for (std::size_t i = 0; i < 3; ++i) {
        // A vessel the task does not have is not named, unless the goal wants water in it.
        if (capacities[i] <= 0 && goal.state[i] == 0)
            continue;
        text += (text.empty() ? "" : ", ") + vesselName(static_cast<int>(i)) + " " + std::to_string(goal.state[i]) + " л";
    }
    return text;
}

} // namespace litrion
