/*
 * Draws the present vessels as upright rectangles to one scale, each with its water and its
 * capacity, amount and name labels, through the DrawSurface interface. Layout is worked out in
 * 64-bit pixels, rounded with roundPixels and clamped by toSurface only as it is handed to the
 * surface.
 */
#include "VesselPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace litrion {

namespace {

// Margin borders the row of vessels left and right, Gap separates neighbours, and BaseOffset is
// both the strip below the base line for names and the space kept above the tallest vessel.
constexpr int Margin = 30;
constexpr int Gap = 20;
constexpr int BaseOffset = 30;
constexpr int CapacityLabelOffset = 30;

// Coordinates are worked out in 64 bits so extreme amounts cannot overflow; the
// surface gets them clamped to a range any painter copes with.
constexpr std::int64_t CoordLimit = 1 << 24;

int toSurface(std::int64_t value)
{
    return static_cast<int>(std::clamp(value, -CoordLimit, CoordLimit));
}

// The left edge that centres text on the vessel: for x 30, width 160 and text 20 wide, 80 + 30 -
// 10 = 100.
std::int64_t centredLabelX(std::int64_t bucketX, std::int64_t bucketWidth, int textWidth)
{
    return roundPixels(static_cast<double>(bucketWidth) * 0.5 + static_cast<double>(bucketX)
                       - textWidth * 0.5);
}

} // namespace

std::int32_t roundPixels(double value)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // NaN would pass the clamp unchanged and cannot be cast to an integer, so it becomes 0.
    if (std::isnan(value))
        return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), lo, hi));
}

void paintVessels(DrawSurface& surface, const TBuckets& buckets, int width, int height)
{
    const std::int32_t present = BucketsNum(buckets);
    if (present == 0)
        return;

    const std::int64_t W = width;
    const std::int64_t H = height;
    const std::int64_t base = H - BaseOffset;
    std::int64_t bucketX = Margin;
    // Each present vessel gets an equal share of the width inside the margins, less the gap: width
    // 600 with three vessels gives round(540 / 3) - 20 = 160, placed at x 30, 210 and 390.
    std::int64_t bucketWidth = roundPixels(static_cast<double>(W - 2 * bucketX) / present);
    if (present > 1)
        bucketWidth -= Gap;
    const std::int64_t maxBucketHeight = H - 2 * BaseOffset;
    std::int32_t maxBucketVolume = 0;
    for (const TBucket& bucket : buckets)
        maxBucketVolume = std::max(maxBucketVolume, bucket.MaxWater);
    // At least one capacity is positive here, so the divisor is never 0; the largest vessel fills
    // the height between the two offsets. Height 400 and a largest capacity of 8 give 340 / 8 =
    // 42.5 pixels a litre.
    const double litrHeight = static_cast<double>(maxBucketHeight) / maxBucketVolume;

    for (const TBucket& bucket : buckets) {
        if (bucket.MaxWater <= 0)
            continue;
        // At 42.5 pixels a litre, a capacity of 5 gives round(212.5) = 212 and 3 litres give
        // round(127.5) = 128, ties going to even.
        const std::int64_t bucketHeight = roundPixels(bucket.MaxWater * litrHeight);
        const std::int64_t waterHeight = roundPixels(litrHeight * bucket.Water);

        surface.setPenSolid(true);
        surface.setBrushSolid(false);
        surface.rectangle(toSurface(bucketX), toSurface(base - bucketHeight),
                          toSurface(bucketX + bucketWidth), toSurface(base));

        surface.setPenSolid(false);
        surface.setBrushSolid(true);
        surface.setBrushColor(WaterColor);
        // The fill starts one pixel right of the outline's left edge, leaving that column as the
        // outline drew it.
        surface.rectangle(toSurface(bucketX + 1), toSurface(base - waterHeight),
                          toSurface(bucketX + bucketWidth), toSurface(base));

        surface.setBrushSolid(false);
        surface.setFontSize(LabelFontSize);

        const std::string capacity = std::to_string(bucket.MaxWater);
        surface.textOut(toSurface(centredLabelX(bucketX, bucketWidth, surface.textWidth(capacity))),
                        toSurface(base - bucketHeight - CapacityLabelOffset), capacity);

        if (bucket.Water > 0) {
            const std::string amount = std::to_string(bucket.Water);
            // The amount label is centred vertically on the water column.
            const std::int64_t labelY = roundPixels(static_cast<double>(base) - waterHeight * 0.5
                                                    - surface.textHeight(amount) * 0.5);
            surface.textOut(toSurface(centredLabelX(bucketX, bucketWidth, surface.textWidth(amount))),
                            toSurface(labelY), amount);
        }

        surface.textOut(toSurface(centredLabelX(bucketX, bucketWidth, surface.textWidth(bucket.Name))),
                        toSurface(base), bucket.Name);

        // Only present vessels advance x, so an absent one leaves no empty slot.
        bucketX += bucketWidth + Gap;
    }
}

} // namespace litrion
