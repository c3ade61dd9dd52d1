/*
 * Builds an explicit graph of every state the allowed moves reach from the start, then measures
 * distances over it. run() first numbers the states in discovery order in States and Index and
 * records each state's neighbours in Next. With no goal it then does a forward breadth-first
 * search from the start. With a goal it turns the edges round and searches backwards from every
 * goal state. distance() and pathFrom() only read what the last run() left.
 */
#include "RuledSearch.h"

#include <algorithm>

namespace litrion {

RuledSearch::RuledSearch(const Amounts& capacities, const Amounts& start, const WaterRules& rules)
    : Rule(capacities)
    , Rules(rules)
    , Start(start)
{
}

RuledSearch::Outcome RuledSearch::run(const SolverGoal* goal, std::uint64_t budgetBytes, const std::atomic<bool>* cancel)
{
    // The state limit follows from the byte budget: for example, 16 MiB at 176 bytes a state
    // allows 95325 states.
    const std::uint64_t most = budgetBytes / BytesPerState;
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
    States.assign(1, Start);
    Index.clear();
    Index.emplace(Start, 0);
    Next.clear();
    // Forwards: every state the allowed moves reach, each with its neighbours.
    for (std::size_t i = 0; i < States.size(); ++i) {
        // Cancellation is polled once every 4096 states, whenever the low twelve bits of i are
        // zero, and that includes state 0.
        if ((i & 0xFFF) == 0 && cancelled())
            return Outcome::Cancelled;
        std::array<std::uint32_t, 12> next;
        next.fill(None);
        for (Operation op : AllOperations) {
            if (!Rules.allows(op))
                continue;
            const std::optional<Amounts> after = Rule.next(States[i], op);
            if (!after)
                continue;
            // emplace either adds the state under the next free number or returns its existing
            // entry, so a state met again keeps the number it was first given.
            auto [it, added] = Index.emplace(*after, static_cast<std::uint32_t>(States.size()));
            if (added) {
                // The new entry is erased before returning, so Index names no number missing from
                // States. The None bound keeps every state number distinct from the marker for a
                // refused move.
                if (States.size() + 1 > most || States.size() + 1 >= None) {
                    Index.erase(it);
                    return Outcome::TooLarge;
                }
                States.push_back(*after);
            }
            // A move that leaves the state unchanged still gets an entry, one that points back at
            // the state's own number.
            next[static_cast<std::size_t>(op)] = it->second;
        }
        Next.push_back(next);
    }
    const std::size_t count = States.size();
    Distance.assign(count, Unreachable);
    TowardGoal = goal != nullptr;
    std::vector<std::uint32_t> layer;
    if (!TowardGoal) {
        // The start always has number 0. MaxDistance ends as the depth of the last layer that
        // added a state.
        Distance[0] = 0;
        layer.push_back(0);
        for (std::uint32_t d = 1; !layer.empty(); ++d) {
            std::vector<std::uint32_t> further;
            for (std::uint32_t s : layer)
                for (std::uint32_t n : Next[s])
                    if (n != None && Distance[n] == Unreachable) {
                        Distance[n] = d;
                        MaxDistance = d;
                        further.push_back(n);
                    }
            layer.swap(further);
        }
        return Outcome::Done;
    }
    // Backwards from the goal states, along the neighbours turned round.
    std::vector<std::uint32_t> firstBefore(count + 1, 0);
    for (const auto& next : Next)
        for (std::uint32_t n : next)
            if (n != None)
                ++firstBefore[n + 1];
    for (std::size_t i = 0; i < count; ++i)
        firstBefore[i + 1] += firstBefore[i];
    std::vector<std::uint32_t> before(firstBefore[count]);
    // filled is a write cursor for each row, starting at its first slot. A state that reaches n by
    // two different moves appears twice in n's row.
    std::vector<std::uint32_t> filled(firstBefore.begin(), firstBefore.end() - 1);
    for (std::uint32_t s = 0; s < count; ++s)
        for (std::uint32_t n : Next[s])
            if (n != None)
                before[filled[n]++] = s;
    // Every goal state starts at distance 0 in the same first layer, so each distance is measured
    // to the nearest goal state.
    for (std::uint32_t s = 0; s < count; ++s)
        if (goal->isMetBy(States[s], Rule.capacities())) {
            Distance[s] = 0;
            layer.push_back(s);
        }
    for (std::uint32_t d = 1; !layer.empty(); ++d) {
        // Here cancellation is checked once per layer rather than once per state.
        if (cancelled())
            return Outcome::Cancelled;
        std::vector<std::uint32_t> further;
        for (std::uint32_t s : layer)
            for (std::uint32_t k = firstBefore[s]; k < firstBefore[s + 1]; ++k)
                if (Distance[before[k]] == Unreachable) {
                    Distance[before[k]] = d;
                    further.push_back(before[k]);
                }
        layer.swap(further);
    }
    // States still unmarked reach no goal state. They become NoWay, which keeps them apart from
    // states the forward pass never reached. DeadEnds records that at least one exists.
    for (std::uint32_t& d : Distance) {
        if (d == Unreachable) {
            d = NoWay;
            DeadEnds = true;
        } else {
            MaxDistance = std::max(MaxDistance, d);
        }
    }
    return Outcome::Done;
}

std::uint32_t RuledSearch::distance(const Amounts& amounts) const
{
    const auto it = Index.find(amounts);
    // A state not in Index is Unreachable. The size check also covers a run that stopped before
    // Distance was sized for its states.
    return it == Index.end() || it->second >= Distance.size() ? Unreachable : Distance[it->second];
}

std::vector<Operation> RuledSearch::pathFrom(const Amounts& from) const
{
    std::vector<Operation> path;
    const auto it = Index.find(from);
    // With no goal the distances count from the start, so no path is given. A state that already
    // meets the goal has distance 0 and gets an empty path.
    if (!TowardGoal || it == Index.end() || Distance[it->second] >= NoWay)
        return path;
    std::uint32_t at = it->second;
    path.reserve(Distance[at]);
    // The backward pass gave each state at distance d a neighbour at d-1, so every pass of the
    // loop finds a move. The first such move in AllOperations order is taken.
    while (Distance[at] > 0) {
        for (Operation op : AllOperations) {
            const std::uint32_t n = Next[at][static_cast<std::size_t>(op)];
            if (n != None && Distance[n] + 1 == Distance[at]) {
                path.push_back(op);
                at = n;
                break;
            }
        }
    }
    return path;
}

} // namespace litrion
