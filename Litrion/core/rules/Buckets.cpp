/*
 * Looks vessels up by letter and counts, empties and fills with default contents the three-vessel
 * array.
 */
#include "Buckets.h"

namespace litrion {

std::optional<int> vesselOfLetter(char32_t c, CyrillicLetters cyrillic)
{
    // Both alphabets put the small letter 0x20 after its capital.
    constexpr char32_t ToSmall = 0x20;
    for (std::size_t vessel = 0; vessel < VesselLetters.size(); ++vessel) {
        const VesselLetter& letter = VesselLetters[vessel];
        // A Latin letter matches in either case, so 'b' gives vessel 1; a Cyrillic capital needs
        // Capitals or AnyCase, and its small form only AnyCase.
        const bool latin = c == static_cast<char32_t>(letter.latin) || c == letter.latin + ToSmall;
        const bool capital = cyrillic != CyrillicLetters::None && c == letter.cyrillic;
        const bool small = cyrillic == CyrillicLetters::AnyCase && c == letter.cyrillic + ToSmall;
        if (latin || capital || small)
            return static_cast<int>(vessel);
    }
    return std::nullopt;
}

std::int32_t BucketsNum(const TBuckets& buckets)
{
    std::int32_t count = 0;
    for (const TBucket& bucket : buckets)
        if (bucket.MaxWater > 0)
            ++count;
    return count;
}

void ClearBuckets(TBuckets& buckets)
{
    // Only the amounts are reset; capacities and names stay.
    for (TBucket& bucket : buckets)
        bucket.Water = 0;
}

TBuckets DefaultPuzzle()
{
    TBuckets buckets;
    buckets[VesselA] = {8, 8, "A"};
    buckets[VesselB] = {0, 5, "B"};
    buckets[VesselC] = {0, 3, "C"};
    return buckets;
}

} // namespace litrion
