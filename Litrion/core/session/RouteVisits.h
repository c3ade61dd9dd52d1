#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Amounts.h"

namespace litrion {

// Where along a route of moves the vessels last held each set of amounts, so a move
// that leads back to an earlier state is told at once, however long the route. Costs
// one entry per state met, not one per move: the entries lie in one open table, so
// a route of a hundred thousand new states is taken in without an allocation each.
class RouteVisits {
public:
    RouteVisits();
    // The route starts afresh, holding `origin` after 0 moves.
    void restart(const Amounts& origin);
    // Room for `states` more states, made before a run of moves so that arriving cannot
    // run out of memory halfway.
    void reserve(std::size_t states);
    // The route holds `amounts` after `index` moves. Returns after how many moves it held
    // them last before that; -1 when never.
    int arrive(const Amounts& amounts, int index);
    // Takes back the last arrive(amounts, …), which returned `earlier`.
    void leave(const Amounts& amounts, int earlier);
    void swap(RouteVisits& other) noexcept
    {
        slots_.swap(other.slots_);
        std::swap(used_, other.used_);
    }

private:
    struct Slot {
        Amounts amounts{};
        std::int32_t index = -1;  // -1: empty
    };
    static constexpr std::size_t SmallestTable = 16;

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(const Amounts& amounts) const;
    // The slot that holds `amounts`, or the empty one where it would go.
    std::size_t find(const Amounts& amounts) const;
    void rebuild(std::size_t size);

    std::vector<Slot> slots_;  // a power of two of them
    std::size_t used_ = 0;
};

} // namespace litrion
