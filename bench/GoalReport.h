#pragma once

// A goal measured against its anchor in the same run, as counters the table at the end
// of `make bench` reads (scripts/bench-goals.py): for a benchmark named Goal<item>_...,
// "<what>_<unit>" is the measured value, "<what>_<unit>_anchor" the anchor's,
// "<what>_ratio" the one over the other and "<what>_goal" the largest ratio that meets
// the goal.
#include <benchmark/benchmark.h>

#include <string>

namespace litrion::bench {

inline void reportGoal(benchmark::State& state, const std::string& what, double subject, double anchor,
    const std::string& unit, double goal)
{
    state.counters[what + "_" + unit] = subject;
    state.counters[what + "_" + unit + "_anchor"] = anchor;
    state.counters[what + "_ratio"] = anchor > 0 ? subject / anchor : 0;
    state.counters[what + "_goal"] = goal;
}

} // namespace litrion::bench
