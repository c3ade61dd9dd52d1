/*
 * Works out a replay of command lines without touching the session. Each line is parsed and
 * checked against the rules at the amounts reached so far, then applied. This goes on until a line
 * fails, the lines run out or the cancel flag is seen. The moves, the end state, an optional undo
 * history and the first move that meets the goal are gathered into a ReplayPlan.
 */
#include "ReplayPlan.h"

#include <algorithm>

#include "CommandRefusal.h"

namespace litrion {

namespace {

// Lines between two looks at the cancel flag: a few microseconds of work.
constexpr std::size_t CheckEvery = 4096;

} // namespace

ReplayStep replayStepAt(const TBuckets& at, std::string_view line, const WaterRules& rules)
{
    const std::optional<Operation> op = operationFromText(line);
    // A line that parses as no operation stops the replay there, with no move.
    if (!op)
        return {Session::ReplayOutcome::NotACommand};
    // Any non-empty refusal, including one from the task's rules, stops the replay at the refused
    // move.
    if (!refusalReason(at, *op, rules).empty())
        return {Session::ReplayOutcome::Refused, *op};
    return {Session::ReplayOutcome::Applied, *op};
}

ReplayPlan planReplay(TBuckets start, const LineStore& lines, std::size_t firstLine, const std::atomic<bool>* cancel,
    std::atomic<std::uint64_t>* done, const WaterRules& rules, bool withHistory, std::optional<SolverGoal> goal)
{
    using Outcome = Session::ReplayOutcome;
    ReplayPlan plan;
    plan.start = start;
    plan.firstLine = firstLine;
    plan.lineCount = lines.size();
    // With no lines to take, the result stays Finished with line -1.
    plan.result = {Outcome::Finished, -1, true};
    if (withHistory)
        plan.history = Session::RunHistory(start, firstLine, lines.size() - std::min(firstLine, lines.size()));
    const Amounts capacities = capacitiesOf(start);
    plan.goal = std::move(goal);
    // A start that already meets the goal gives goalMove 0, and the loop then never sets it again.
    if (plan.goal && plan.goal->isMetBy(waterOf(start), capacities))
        plan.goalMove = 0;
    std::size_t row = firstLine;
    for (auto line = lines.from(firstLine); line != lines.end(); ++line, ++row) {
        if (row % CheckEvery == 0) {
            if (done != nullptr)
                done->store(row - firstLine, std::memory_order_relaxed);
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                plan.cancelled = true;
                // A cancelled plan leaves `end` unset and the other fields partial.
                return plan;
            }
        }
        const ReplayStep step = replayStepAt(start, *line, rules);
        if (step.outcome != Outcome::Applied) {
            plan.result = {step.outcome, static_cast<int>(row), true};
            break;
        }
        // history.add applies the move to `start` itself, so exactly one of the two branches moves
        // it on.
        if (withHistory)
            plan.history.add(start, step.op);
        else
            applyOperation(start, step.op);
        plan.moves.push_back(step.op);
        // After push_back, moves.size() is the number of moves that led here. For example, a goal
        // first met by the third move gives goalMove 3.
        if (plan.goal && plan.goalMove < 0 && plan.goal->isMetBy(waterOf(start), capacities))
            plan.goalMove = static_cast<int>(plan.moves.size());
        // Each applied line overwrites the result with its own row; a later stop replaces it
        // again.
        plan.result = {Outcome::Applied, static_cast<int>(row), true};
    }
    plan.end = std::move(start);
    return plan;
}

} // namespace litrion
