#pragma once

#include "Buckets.h"
#include "DrawSurface.h"

namespace litrion {

inline constexpr Rgb WaterColor{150, 150, 253};
inline constexpr int LabelFontSize = 15;

// Draws the present vessels to one scale on a panel of width x height pixels.
// Draws nothing when no vessel is present.
void paintVessels(DrawSurface& surface, const TBuckets& buckets, int width, int height);

// Nearest integer, halves to even, saturated to the 32-bit range.
std::int32_t roundPixels(double value);

} // namespace litrion
