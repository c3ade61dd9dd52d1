#include "UserTexts.h"

#include "CommandHint.h"

namespace litrion {

std::string replayStopText(Session::ReplayOutcome outcome, std::size_t number, std::string_view line)
{
    if (outcome == Session::ReplayOutcome::Refused)
        return lineText(number, line) + ": " + refusedMoveText();
    return lineText(number, line) + " — " + notACommandText(line);
}

std::string amountsText(const TBuckets& buckets)
{
    std::string text;
    for (const TBucket& bucket : buckets) {
        if (bucket.MaxWater <= 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += bucket.Name + ": " + std::to_string(bucket.Water) + " из " + std::to_string(bucket.MaxWater);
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
        break;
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
