#include "Buckets.h"

namespace litrion {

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
