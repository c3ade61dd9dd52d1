#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Buckets.h"
#include "LineStore.h"
#include "Operation.h"
#include "Session.h"
#include "SolverGoal.h"
#include "WaterRules.h"

namespace litrion {

// A replay worked out without touching the session: the moves of the lines it applies
// and where it ends. Pure work over the lines, so it may run beside the window; the
// session then takes it in as one change (Session::applyReplay).
struct ReplayPlan {
    std::vector<Operation> moves;     // one per applied line, from `firstLine` on
    Session::ReplayResult result;     // as Session::replayAll reports it
    TBuckets start{};                 // where the replay began
    TBuckets end{};                   // and where it ended
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;        // lines of the list the plan was made for
    bool cancelled = false;           // given up halfway; the rest means nothing
    Session::RunHistory history;      // what undo keeps of `moves`, when asked for
    std::optional<SolverGoal> goal;   // when asked of it:
    int goalMove = -1;                // the moves after which `goal` was first met; 0: at the start; -1: never
};

// One line of a replay taken at `at`: the move it makes (outcome Applied), or why the
// replay stops there (NotACommand, Refused, also by `rules`). Every replay, a step at a
// time in the session or planned beside the window, takes its lines by this.
struct ReplayStep {
    Session::ReplayOutcome outcome = Session::ReplayOutcome::NotACommand;
    Operation op{};  // when Applied
};
ReplayStep replayStepAt(const TBuckets& at, std::string_view line, const WaterRules& rules);

// The replay of `lines` from `firstLine` on, starting at `start`: every line a move until
// the last one or the first that is no command or is refused (also by `rules`). `cancel`
// is looked at and `done` (lines looked at) counted every few thousand lines. `withHistory`:
// what undo keeps of the moves is worked out too, for a session that keeps a history;
// `goal`: where the replay first meets it is found on the way.
ReplayPlan planReplay(TBuckets start, const LineStore& lines, std::size_t firstLine = 0,
    const std::atomic<bool>* cancel = nullptr, std::atomic<std::uint64_t>* done = nullptr,
    const WaterRules& rules = {}, bool withHistory = false, std::optional<SolverGoal> goal = std::nullopt);

} // namespace litrion
