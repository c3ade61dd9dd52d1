#include "RouteVisits.h"

namespace litrion {

RouteVisits::RouteVisits()
    : slots_(SmallestTable)
{
}

std::size_t RouteVisits::home(const Amounts& amounts) const
{
    // The three amounts in one word, mixed so that every bit moves the low ones the mask keeps.
    std::uint64_t h = static_cast<std::uint32_t>(amounts[0]);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(amounts[1]);
    h = h * 0xC2B2AE3D27D4EB4Full + static_cast<std::uint32_t>(amounts[2]);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & mask();
}

std::size_t RouteVisits::find(const Amounts& amounts) const
{
    std::size_t at = home(amounts);
    while (slots_[at].index >= 0 && slots_[at].amounts != amounts)
        at = (at + 1) & mask();
    return at;
}

void RouteVisits::rebuild(std::size_t size)
{
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.index >= 0)
            slots_[find(slot.amounts)] = slot;
}

void RouteVisits::restart(const Amounts& origin)
{
    // A long route's table is given back, not kept for the next one.
    std::vector<Slot>(SmallestTable).swap(slots_);
    used_ = 0;
    arrive(origin, 0);
}

void RouteVisits::reserve(std::size_t states)
{
    // At most three quarters full, so that a probe stays short.
    const std::size_t wanted = used_ + states;
    std::size_t size = slots_.size();
    while (wanted * 4 > size * 3)
        size *= 2;
    if (size != slots_.size())
        rebuild(size);
}

int RouteVisits::arrive(const Amounts& amounts, int index)
{
    reserve(1);
    Slot& slot = slots_[find(amounts)];
    const int earlier = slot.index;
    if (earlier < 0) {
        slot.amounts = amounts;
        ++used_;
    }
    slot.index = index;
    return earlier;
}

void RouteVisits::leave(const Amounts& amounts, int earlier)
{
    std::size_t hole = find(amounts);
    if (slots_[hole].index < 0)
        return;
    if (earlier >= 0) {
        slots_[hole].index = earlier;
        return;
    }
    // The entries after the hole that probed past it move back into it, so every entry
    // stays reachable from its home without marks for the removed.
    for (std::size_t at = (hole + 1) & mask(); slots_[at].index >= 0; at = (at + 1) & mask()) {
        const std::size_t fromHome = (at - home(slots_[at].amounts)) & mask();
        if (fromHome >= ((at - hole) & mask())) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

} // namespace litrion
