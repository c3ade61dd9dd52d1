#pragma once

// A goal measured against its anchor in the same run, as counters the table at the end
// of `make bench` reads (scripts/bench-goals.py): for a benchmark named Goal<item>_...,
// "<what>_<unit>" is the measured value, "<what>_<unit>_anchor" the anchor's,
// "<what>_ratio" the one over the other and "<what>_goal" the largest ratio that meets
// the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace litrion::bench {

inline void reportGoal(benchmark::State& state, const std::string& what, double subject, double anchor,
    const std::string& unit, double goal)
{
    state.counters[what + "_" + unit] = subject;
    state.counters[what + "_" + unit + "_anchor"] = anchor;
    state.counters[what + "_ratio"] = anchor > 0 ? subject / anchor : 0;
    state.counters[what + "_goal"] = goal;
}

// The middle of `values`, so that one run that met a busy machine does not decide.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace litrion::bench
