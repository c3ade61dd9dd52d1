#pragma once

// The buttons' own rules searched plainly, to hold the solvers against.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Amounts.h"
#include "Operation.h"
#include "SolverGoal.h"
#include "WaterRules.h"

namespace litrion {

inline TBuckets puzzle(const Amounts& capacities, const Amounts& water)
{
    TBuckets buckets;
    for (int i = 0; i < 3; ++i)
        buckets[static_cast<std::size_t>(i)] = {water[i], capacities[i], std::string(1, static_cast<char>('A' + i))};
    return buckets;
}

// A puzzle for a table of cases, named in the test's output.
struct Puzzle {
    const char* name;
    Amounts capacities;
    Amounts water;
};

inline void PrintTo(const Puzzle& p, std::ostream* os)
{
    *os << p.name;
}

inline std::vector<Amounts> boxStates(const Amounts& capacities)
{
    std::vector<Amounts> states;
    for (std::int32_t a = 0; a <= capacities[0]; ++a)
        for (std::int32_t b = 0; b <= capacities[1]; ++b)
            for (std::int32_t c = 0; c <= capacities[2]; ++c)
                states.push_back({a, b, c});
    return states;
}

// Reference search: a plain BFS over a std::map that applies the buttons' own
// rules, and only the moves a task's `rules` allow, to hold the solver's distances against.
inline std::map<Amounts, int> referenceDistances(const TBuckets& start, const WaterRules& rules = {})
{
    std::map<Amounts, int> distance{{waterOf(start), 0}};
    std::deque<TBuckets> queue{start};
    while (!queue.empty()) {
        const TBuckets current = queue.front();
        queue.pop_front();
        const int next = distance[waterOf(current)] + 1;
        for (Operation op : AllOperations) {
            if (isRefused(current, op) || !rules.allows(op))
                continue;
            TBuckets after = current;
            applyOperation(after, op);
            if (distance.emplace(waterOf(after), next).second)
                queue.push_back(after);
        }
    }
    return distance;
}

// The solution the plain search finds first: states taken in the order they were
// reached, moves in button order and those the goal's rules allow, the first state
// reached that meets the goal.
// Nothing when no reachable state meets it.
inline std::optional<std::vector<Operation>> referencePath(const TBuckets& start, const SolverGoal& goal)
{
    const Amounts capacities = capacitiesOf(start);
    std::map<Amounts, std::pair<Amounts, Operation>> parent;
    const auto pathTo = [&](Amounts at) {
        std::vector<Operation> path;
        while (at != waterOf(start)) {
            const auto& [from, op] = parent.at(at);
            path.insert(path.begin(), op);
            at = from;
        }
        return path;
    };
    if (goal.isMetBy(waterOf(start), capacities))
        return std::vector<Operation>{};
    std::deque<TBuckets> queue{start};
    while (!queue.empty()) {
        const TBuckets current = queue.front();
        queue.pop_front();
        for (Operation op : AllOperations) {
            if (isRefused(current, op) || !goal.rules.allows(op))
                continue;
            TBuckets after = current;
            applyOperation(after, op);
            const Amounts water = waterOf(after);
            if (water == waterOf(start) || !parent.emplace(water, std::pair{waterOf(current), op}).second)
                continue;
            if (goal.isMetBy(water, capacities))
                return pathTo(water);
            queue.push_back(after);
        }
    }
    return std::nullopt;
}

// Plays the moves as the buttons would; every one must be accepted.
inline Amounts replay(TBuckets buckets, const std::vector<Operation>& ops)
{
    for (Operation op : ops) {
        EXPECT_FALSE(isRefused(buckets, op)) << commandText(op);
        applyOperation(buckets, op);
    }
    return waterOf(buckets);
}

} // namespace litrion
