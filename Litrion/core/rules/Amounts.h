#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Buckets.h"

namespace litrion {

// The three water amounts (or the three capacities) without names: the solver's
// state is this small value, cheap to copy and compare.
using Amounts = std::array<std::int32_t, 3>;

inline Amounts waterOf(const TBuckets& buckets)
{
    return {buckets[VesselA].Water, buckets[VesselB].Water, buckets[VesselC].Water};
}

inline Amounts capacitiesOf(const TBuckets& buckets)
{
    return {buckets[VesselA].MaxWater, buckets[VesselB].MaxWater, buckets[VesselC].MaxWater};
}

// The amounts counted in units of `unit` litres, of which they are multiples.
inline Amounts scaledDown(const Amounts& values, std::int32_t unit)
{
    return {values[0] / unit, values[1] / unit, values[2] / unit};
}

// "A 8, B 5, C 3"
inline std::string amountsText(const Amounts& amounts)
{
    // Made in one string: a replay prints it after each of millions of steps.
    std::string text;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += VesselLetters[i].latin;
        text += ' ';
        text += std::to_string(amounts[i]);
    }
    return text;
}

} // namespace litrion
