#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "DrawSurface.h"
#include "StateMap.h"

// What the parts of the state map's picture share: sizes, colours and the
// conversions to pixels. Only the picture's own files include it.
namespace litrion::mapstyle {

// Two rows of the legend, for a narrow window.
inline constexpr int LegendHeight = 48;
inline constexpr int LegendRowGap = 6;
inline constexpr int FitMargin = 14;
inline constexpr double MaxScale = 80;
// Below this many pixels a cell's grid line would swallow the cell.
inline constexpr double GridScale = 6;
inline constexpr double GoalDotScale = 5;
inline constexpr double NumberScale = 14;
// The legend lists every distance when there are few, else shows a gradient.
inline constexpr std::uint32_t MaxListedDistance = 12;
inline constexpr int GradientWidth = 160;
inline constexpr int Swatch = 16;
inline constexpr int LegendFont = 9;
// Room kept free beside a message drawn instead of the map.
inline constexpr int MessageMargin = 12;

inline constexpr Rgb Background{255, 255, 255};
inline constexpr Rgb Unreached{230, 230, 230};
inline constexpr Rgb DeadEnd{150, 150, 150};
inline constexpr Rgb FaceEdge{110, 110, 110};
inline constexpr Rgb PathColor{25, 25, 25};
inline constexpr Rgb RingColor{20, 70, 220};
inline constexpr Rgb GuideColor{90, 160, 255};
inline constexpr Rgb HoverColor{0, 0, 0};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};

// Green near, through yellow, to red far.
inline constexpr std::array<Rgb, 5> Ramp = {
    {{26, 152, 80}, {145, 207, 96}, {254, 224, 139}, {252, 141, 89}, {215, 48, 39}}};

inline std::uint32_t packed(Rgb color)
{
    return 0xFF000000u | static_cast<std::uint32_t>(color.red) << 16 | static_cast<std::uint32_t>(color.green) << 8
        | static_cast<std::uint32_t>(color.blue);
}

// The map's part of a canvas this high: the legend takes the rest.
inline int mapHeight(int height)
{
    return std::max(height - LegendHeight, 0);
}

inline int px(double value)
{
    // Far outside the canvas is as good as just outside it, and stays in int.
    return static_cast<int>(std::lround(std::clamp(value, -1e6, 1e6)));
}

// The strip under the map: what the colours and marks mean.
void paintLegend(DrawSurface& surface, const StateMap& map, int width, int height);

} // namespace litrion::mapstyle
