#pragma once

#include <cstddef>
#include <unordered_map>

#include "Amounts.h"

namespace litrion {

// Where along a route of moves the vessels last held each set of amounts, so a move
// that leads back to an earlier state is told at once, however long the route. Costs
// one entry per state met, not one per move.
class RouteVisits {
public:
    // The route starts afresh, holding `origin` after 0 moves.
    void restart(const Amounts& origin);
    // The route holds `amounts` after `index` moves. Returns after how many moves it held
    // them last before that; -1 when never.
    int arrive(const Amounts& amounts, int index);
    // Takes back the last arrive(amounts, …), which returned `earlier`.
    void leave(const Amounts& amounts, int earlier);
    void swap(RouteVisits& other) noexcept { last_.swap(other.last_); }

private:
    struct Hash {
        std::size_t operator()(const Amounts& amounts) const noexcept;
    };
    std::unordered_map<Amounts, int, Hash> last_;
};

} // namespace litrion
