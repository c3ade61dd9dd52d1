#include "RouteVisits.h"

#include <cstdint>

namespace litrion {

std::size_t RouteVisits::Hash::operator()(const Amounts& amounts) const noexcept
{
    // Odd multipliers spread the three 32-bit amounts over the whole word.
    std::uint64_t h = static_cast<std::uint32_t>(amounts[0]);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(amounts[1]);
    h = h * 0xC2B2AE3D27D4EB4Full + static_cast<std::uint32_t>(amounts[2]);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void RouteVisits::restart(const Amounts& origin)
{
    last_.clear();
    last_.emplace(origin, 0);
}

int RouteVisits::arrive(const Amounts& amounts, int index)
{
    const auto [at, added] = last_.try_emplace(amounts, index);
    if (added)
        return -1;
    const int earlier = at->second;
    at->second = index;
    return earlier;
}

void RouteVisits::leave(const Amounts& amounts, int earlier)
{
    if (earlier < 0)
        last_.erase(amounts);
    else
        last_[amounts] = earlier;
}

} // namespace litrion
