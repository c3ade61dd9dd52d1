/*
 * Paints the strip under the map that explains its colours and marks. The strip holds a heading
 * saying whether distances count moves to the goal or from the start, then one swatch per distance
 * or a gradient bar when distances run high. After those come the dead-end and unreachable
 * swatches and the goal and current-state marks. LegendWriter keeps a horizontal cursor that each
 * item advances, so items appear left to right in the order they are written.
 */
#include <string>

#include "MapPicture.h"
#include "MapStyle.h"

namespace litrion::mapstyle {

namespace {

// Writes the legend's items from left to right along one line.
class LegendWriter {
public:
    LegendWriter(DrawSurface& surface, int top)
        : Surface(surface)
        , Top(top)
    {
    }

    void text(std::string_view text)
    {
        Surface.setBrushSolid(false);
        // The text is centred vertically against a swatch's height; the cursor then moves past the
        // text plus 6 pixels.
        Surface.textOut(X, Top + (Swatch - Surface.textHeight(text)) / 2, text);
        X += Surface.textWidth(text) + 6;
    }

    void swatch(Rgb color, std::string_view label)
    {
        // A swatch widens to fit its label with 3 pixels on each side, but is never narrower than
        // Swatch.
        const int width = std::max(Swatch, Surface.textWidth(label) + 6);
        Surface.setPenSolid(true);
        Surface.setPenColor(FaceEdge);
        Surface.setPenWidth(1);
        Surface.setBrushSolid(true);
        Surface.setBrushColor(color);
        Surface.rectangle(X, Top, X + width, Top + Swatch);
        if (!label.empty()) {
            Surface.setBrushSolid(false);
            Surface.textOut(X + (width - Surface.textWidth(label)) / 2, Top + (Swatch - Surface.textHeight(label)) / 2,
                label);
        }
        // The 2-pixel step leaves a gap between neighbouring swatches.
        X += width + 2;
    }

    void gradient(std::uint32_t largest)
    {
        text("0");
        RgbImage bar{GradientWidth, Swatch, {}};
        bar.pixels.resize(static_cast<std::size_t>(GradientWidth) * Swatch);
        for (int x = 0; x < GradientWidth; ++x) {
            // Column x stands for largest*x/(GradientWidth-1), so the first column shows 0 and the
            // last shows exactly largest, matching the labels on either side.
            const auto distance = static_cast<std::uint32_t>(std::llround(
                static_cast<double>(largest) * x / (GradientWidth - 1)));
            for (int y = 0; y < Swatch; ++y)
                bar.pixels[static_cast<std::size_t>(y * GradientWidth + x)] = packed(distanceColor(distance, largest));
        }
        Surface.image(X, Top, bar);
        X += GradientWidth + 6;
        text(std::to_string(largest));
    }

    void mark(bool ring, std::string_view label)
    {
        Surface.setPenSolid(true);
        Surface.setPenWidth(ring ? 3 : 1);
        Surface.setPenColor(ring ? RingColor : White);
        Surface.setBrushSolid(!ring);
        Surface.setBrushColor(Black);
        // The current-state ring is thick and nearly fills the swatch; the goal mark is a smaller
        // black dot with a white rim.
        const int inset = ring ? 1 : 4;
        Surface.ellipse(X + inset, Top + inset, X + Swatch - inset, Top + Swatch - inset);
        X += Swatch + 4;
        text(label);
    }

    void gap() { X += 12; }

private:
    DrawSurface& Surface;
    int Top;
    int X = 10;
};

} // namespace

void paintLegend(DrawSurface& surface, const StateMap& map, int width, int height)
{
    // The legend takes the rows from mapHeight(height) down to height.
    const int top = mapHeight(height);
    surface.setPenSolid(true);
    surface.setPenColor(FaceEdge);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Background);
    // The rectangle reaches one pixel past the left, right and bottom edges, so only its top edge
    // shows as a border.
    surface.rectangle(-1, top, width + 1, height + 1);
    surface.setFontSize(LegendFont);
    // The row of items is centred within the legend's height.
    LegendWriter legend(surface, top + (LegendHeight - Swatch) / 2);
    legend.text(map.towardGoal() ? "Ходов до цели:" : "Ходов от начала:");
    const std::uint32_t largest = map.maxDistance();
    // With few distances each gets its own labelled swatch; for example, largest 3 gives four
    // swatches labelled 0 to 3.
    if (largest <= MaxListedDistance) {
        for (std::uint32_t d = 0; d <= largest; ++d)
            legend.swatch(distanceColor(d, largest), std::to_string(d));
    } else {
        legend.gradient(largest);
    }
    legend.gap();
    // The dead-end swatch appears only when the map has such states.
    if (map.hasDeadEnds())
        legend.swatch(DeadEnd, "цель не достичь");
    legend.swatch(Unreached, "");
    legend.text("недостижимо");
    // The goal mark appears only when the input has a goal.
    if (map.input().goal)
        legend.mark(false, "цель");
    legend.mark(true, "сейчас");
}

} // namespace litrion::mapstyle
