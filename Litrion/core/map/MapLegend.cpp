/*
 * Paints the legend strip below the map. It shows a caption, the distance colours as numbered
 * swatches or as a gradient bar for large ranges, keys for the special cell colours, and the goal
 * and current-state marks. LegendWriter lays items out left to right and wraps to a new row when
 * an item would pass the right margin. The same item sequence runs twice: first through a writer
 * that only measures, to count rows, then through a drawing writer whose top centres those rows in
 * the legend height.
 */
#include <cmath>
#include <string>

#include "MapPicture.h"
#include "MapStyle.h"

namespace litrion::mapstyle {

namespace {

// Writes the legend's items from left to right, going on in a second row where the
// canvas is too narrow for one. A writer that only measures draws nothing and
// counts the rows.
class LegendWriter {
public:
    LegendWriter(DrawSurface& surface, int top, int width, bool draw)
        : Surface(surface)
        , Top(top)
        , Width(width)
        , Draw(draw)
    {
    }

    int rows() const { return Rows; }

    void text(std::string_view text)
    {
        // place runs before X is used, so a wrapped item starts at the new row's left margin.
        place(Surface.textWidth(text));
        write(X, text);
        X += Surface.textWidth(text) + 6;
    }

    void swatch(Rgb color, std::string_view label)
    {
        // A swatch widens to fit its label plus padding, so a distance with many digits still sits
        // inside its box.
        const int width = std::max(Swatch, Surface.textWidth(label) + 6);
        place(width);
        box(color, width);
        if (!label.empty())
            write(X + (width - Surface.textWidth(label)) / 2, label);
        X += width + 2;
    }

    // A swatch and what it means, kept together.
    void key(Rgb color, std::string_view meaning)
    {
        place(Swatch + 4 + Surface.textWidth(meaning));
        box(color, Swatch);
        X += Swatch + 4;
        write(X, meaning);
        X += Surface.textWidth(meaning) + 6;
    }

    void gradient(std::uint32_t largest)
    {
        const std::string high = std::to_string(largest);
        // The whole group is placed as one unit, so when it fits, the inner text calls do not wrap
        // and the bar stays between its end labels.
        place(Surface.textWidth("0") + GradientWidth + Surface.textWidth(high) + 12);
        text("0");
        if (Draw)
            Surface.image(X, Top, gradientBar(largest));
        X += GradientWidth + 6;
        text(high);
    }

    void mark(bool ring, std::string_view label)
    {
        place(Swatch + 4 + Surface.textWidth(label));
        if (Draw) {
            Surface.setPenSolid(true);
            Surface.setPenWidth(ring ? 3 : 1);
            // The current state is drawn as a thick unfilled ring and the goal as a small filled
            // dot with a white outline.
            Surface.setPenColor(ring ? RingColor : White);
            Surface.setBrushSolid(!ring);
            Surface.setBrushColor(Black);
            const int inset = ring ? 1 : 4;
            Surface.ellipse(X + inset, Top + inset, X + Swatch - inset, Top + Swatch - inset);
        }
        X += Swatch + 4;
        write(X, label);
        X += Surface.textWidth(label) + 6;
    }

    void gap() { X += 12; }

private:
    static constexpr int Left = 10;

    // Starts a new row when an item this wide would run past the canvas.
    void place(int width)
    {
        // An item already at the left margin never moves, so one wider than the canvas overflows
        // its row instead of wrapping again.
        if (X > Left && X + width > Width - Left) {
            X = Left;
            Top += Swatch + LegendRowGap;
            ++Rows;
        }
    }

    void write(int x, std::string_view text)
    {
        if (!Draw)
            return;
        Surface.setBrushSolid(false);
        Surface.textOut(x, Top + (Swatch - Surface.textHeight(text)) / 2, text);
    }

    void box(Rgb color, int width)
    {
        if (!Draw)
            return;
        Surface.setPenSolid(true);
        Surface.setPenColor(FaceEdge);
        Surface.setPenWidth(1);
        Surface.setBrushSolid(true);
        Surface.setBrushColor(color);
        Surface.rectangle(X, Top, X + width, Top + Swatch);
    }

    static RgbImage gradientBar(std::uint32_t largest)
    {
        RgbImage bar{GradientWidth, Swatch, {}};
        bar.pixels.resize(static_cast<std::size_t>(GradientWidth) * Swatch);
        for (int x = 0; x < GradientWidth; ++x) {
            // Maps column 0 to distance 0 and the last column to largest, matching the labels at
            // the bar's two ends.
            const auto distance =
                static_cast<std::uint32_t>(std::llround(static_cast<double>(largest) * x / (GradientWidth - 1)));
            for (int y = 0; y < Swatch; ++y)
                bar.pixels[static_cast<std::size_t>(y * GradientWidth + x)] = packed(distanceColor(distance, largest));
        }
        return bar;
    }

    DrawSurface& Surface;
    int Top;
    int Width;
    bool Draw;
    int X = Left;
    // Starts at 1 because the first row exists before any wrap.
    int Rows = 1;
};

void writeLegend(LegendWriter& legend, const StateMap& map)
{
    legend.text(map.towardGoal() ? "Ходов до цели:" : "Ходов от начала:");
    const std::uint32_t largest = map.maxDistance();
    // Up to MaxListedDistance each distance gets its own swatch; a larger range is shown as one
    // gradient bar.
    if (largest <= MaxListedDistance) {
        for (std::uint32_t d = 0; d <= largest; ++d)
            legend.swatch(distanceColor(d, largest), std::to_string(d));
    } else {
        legend.gradient(largest);
    }
    legend.gap();
    if (map.hasDeadEnds())
        legend.key(DeadEnd, "цель не достичь");
    legend.key(Unreached, "сюда не попасть");
    if (map.input().goal)
        legend.mark(false, "цель");
    legend.mark(true, "сейчас");
}

} // namespace

void paintLegend(DrawSurface& surface, const StateMap& map, int width, int height)
{
    const int top = mapHeight(height);
    surface.setPenSolid(true);
    surface.setPenColor(FaceEdge);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Background);
    // Reaches one pixel past the sides and the bottom, so the outline drawn there falls outside
    // the canvas and only the top edge parts the strip from the map.
    surface.rectangle(-1, top, width + 1, height + 1);
    surface.setFontSize(LegendFont);
    // The measuring pass starts at top 0 because only its row count is used.
    LegendWriter measure(surface, 0, width, false);
    writeLegend(measure, map);
    // Rows are Swatch high with LegendRowGap between them, so two rows take 2 × Swatch +
    // LegendRowGap.
    const int rowsHeight = measure.rows() * Swatch + (measure.rows() - 1) * LegendRowGap;
    // Centres the rows in LegendHeight below the map. Rows taller than that start right at the
    // map's lower edge rather than above it.
    LegendWriter legend(surface, top + std::max(LegendHeight - rowsHeight, 0) / 2, width, true);
    writeLegend(legend, map);
}

} // namespace litrion::mapstyle
