/*
 * Turns a StateMap laid out on a StateNet of rectangular faces into a picture. rasteriseMap
 * colours each visible cell by its distance into an image, and paintMap draws that image, then
 * face outlines, face names, goal dots, the move path with step numbers, hover and current-state
 * outlines, and last the legend. MapView holds the scale and pixel origin that every step shares
 * to turn cells into pixels: fitting sets it to show the whole net, and zoomAround and panBy
 * change it. Callers pass the full canvas height, and mapHeight removes the legend strip at the
 * bottom from it.
 */
#include "MapPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace litrion {

namespace {

using Cell = StateNet::Cell;
using Face = StateNet::Face;

// Pixels at the bottom of the canvas kept for the legend.
constexpr int LegendHeight = 40;
// Pixels that fitting leaves free on each side of the net.
constexpr int FitMargin = 14;
// Largest pixels per cell, for both fitting and zooming.
constexpr double MaxScale = 80;
// Below this many pixels a cell's grid line would swallow the cell.
constexpr double GridScale = 6;
// Goal dots are drawn only from this many pixels per cell up.
constexpr double GoalDotScale = 5;
// From this scale up, step numbers are drawn and the path line is 3 pixels wide.
constexpr double NumberScale = 14;
// The legend lists every distance when there are few, else shows a gradient.
constexpr std::uint32_t MaxListedDistance = 12;
constexpr int GradientWidth = 160;
constexpr int Swatch = 16;
constexpr int LegendFont = 9;

constexpr Rgb Background{255, 255, 255};
constexpr Rgb Unreached{230, 230, 230};
constexpr Rgb DeadEnd{150, 150, 150};
constexpr Rgb FaceEdge{110, 110, 110};
constexpr Rgb PathColor{25, 25, 25};
constexpr Rgb RingColor{20, 70, 220};
constexpr Rgb HoverColor{0, 0, 0};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// Distance colours from 0 up to the largest distance, blended stop to stop by distanceColor.
constexpr std::array<Rgb, 5> Ramp = {{{26, 152, 80}, {145, 207, 96}, {254, 224, 139}, {252, 141, 89}, {215, 48, 39}}};

std::uint32_t packed(Rgb color)
{
    // Gives an opaque pixel: alpha in the top byte, then red, green and blue.
    return 0xFF000000u | static_cast<std::uint32_t>(color.red) << 16 | static_cast<std::uint32_t>(color.green) << 8
        | static_cast<std::uint32_t>(color.blue);
}

Rgb cellColor(std::uint32_t distance, std::uint32_t largest)
{
    // The two special distances take precedence over the ramp.
    if (distance == DistanceField::Unreachable)
        return Unreached;
    if (distance == DistanceField::NoWay)
        return DeadEnd;
    return distanceColor(distance, largest);
}

int mapHeight(int height)
{
    // Never negative, so a canvas shorter than the legend leaves an empty map area.
    return std::max(height - LegendHeight, 0);
}

int px(double value)
{
    // Far outside the canvas is as good as just outside it, and stays in int.
    return static_cast<int>(std::lround(std::clamp(value, -1e6, 1e6)));
}

struct Box {
    int x1, y1, x2, y2;
};

Box cellBox(const MapView& view, Cell cell)
{
    // A cell spans from x*scale to (x+1)*scale past the origin; neighbours share an edge because
    // both are rounded the same way.
    return {px(view.left + cell.x * view.scale), px(view.top + cell.y * view.scale),
        px(view.left + (cell.x + 1) * view.scale), px(view.top + (cell.y + 1) * view.scale)};
}

std::pair<int, int> centre(const MapView& view, Cell cell)
{
    return {px(view.left + (cell.x + 0.5) * view.scale), px(view.top + (cell.y + 0.5) * view.scale)};
}

// The cells of `face` that show on a canvas of width x height.
struct CellRange {
    std::int32_t x1, y1, x2, y2;  // x1..x2-1 by y1..y2-1
};

CellRange visibleCells(const Face& face, const MapView& view, int width, int height)
{
    const auto first = [&](double origin, int corner) {
        // Gives the first cell whose right edge reaches pixel 0, but not before the face's corner;
        // the clamp keeps the int conversion defined for far pans.
        return std::max(corner, static_cast<int>(std::floor(std::max(-origin / view.scale, -1e9))));
    };
    const auto last = [&](double origin, int corner, int size, int pixels) {
        // Gives one past the last cell that starts before `pixels`, capped at the face's far edge;
        // the range is empty when the start is not below the end.
        return std::min(corner + size, static_cast<int>(std::ceil(std::min((pixels - origin) / view.scale, 1e9))));
    };
    return {first(view.left, face.corner.x), first(view.top, face.corner.y),
        last(view.left, face.corner.x, face.width, width), last(view.top, face.corner.y, face.height, height)};
}

template <typename Visit>
void forEachVisibleCell(const StateMap& map, const MapView& view, int width, int height, Visit&& visit)
{
    // Visits faces in net order, and each face's on-canvas cells row by row.
    for (const Face& face : map.net().faces()) {
        const CellRange range = visibleCells(face, view, width, height);
        for (std::int32_t y = range.y1; y < range.y2; ++y)
            for (std::int32_t x = range.x1; x < range.x2; ++x)
                visit(face, Cell{x, y});
    }
}

std::string amountText(std::int64_t value)
{
    return std::to_string(value);
}

void paintFaces(DrawSurface& surface, const StateMap& map, const MapView& view)
{
    surface.setPenSolid(true);
    surface.setPenColor(FaceEdge);
    surface.setPenWidth(1);
    surface.setBrushSolid(false);
    for (const Face& face : map.net().faces()) {
        const Box box = cellBox(view, face.corner);
        const Box end = cellBox(view, {face.corner.x + face.width - 1, face.corner.y + face.height - 1});
        // Outlines the face from its first cell's top-left corner to one pixel past its last
        // cell's bottom-right corner.
        surface.rectangle(box.x1, box.y1, end.x2 + 1, end.y2 + 1);
    }
}

// "C = 0" in the middle of each face of a box, where the face has room for it.
void paintFaceNames(DrawSurface& surface, const StateMap& map, const MapView& view)
{
    surface.setFontSize(LegendFont);
    for (const Face& face : map.net().faces()) {
        // Only faces with a fixed vessel get a name.
        if (face.fixedVessel == Face::None)
            continue;
        const std::string name = std::string(1, static_cast<char>('A' + face.fixedVessel)) + " = "
            + amountText(static_cast<std::int64_t>(face.fixedAmount) * map.unit());
        const int textWidth = surface.textWidth(name);
        const int textHeight = surface.textHeight(name);
        const double faceWidth = face.width * view.scale;
        const double faceHeight = face.height * view.scale;
        // The name is skipped unless the face is 12 pixels wider than the text and three text
        // heights tall.
        if (faceWidth < textWidth + 12 || faceHeight < 3 * textHeight)
            continue;
        const int x = px(view.left + face.corner.x * view.scale + (faceWidth - textWidth) / 2);
        const int y = px(view.top + face.corner.y * view.scale + (faceHeight - textHeight) / 2);
        surface.setPenSolid(true);
        surface.setPenColor(FaceEdge);
        surface.setBrushSolid(true);
        surface.setBrushColor(White);
        // A white box 4 pixels wider than the text keeps it readable over the cell colours.
        surface.rectangle(x - 4, y - 1, x + textWidth + 4, y + textHeight + 1);
        surface.setBrushSolid(false);
        surface.textOut(x, y, name);
    }
}

void paintGoals(DrawSurface& surface, const StateMap& map, const MapView& view, int width, int height)
{
    // Nothing is drawn without a goal, or when cells are too small for dots.
    if (!map.input().goal || view.scale < GoalDotScale)
        return;
    // The radius is 18% of a cell, at least 2 pixels; scale 20 gives 3.6.
    const double radius = std::max(2.0, view.scale * 0.18);
    surface.setPenSolid(true);
    surface.setPenColor(White);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Black);
    forEachVisibleCell(map, view, width, height, [&](const Face& face, Cell cell) {
        const std::optional<Amounts> state = map.stateOn(face, cell);
        // Cells that map to no state are skipped, as are states that are not goals.
        if (!state || !map.isGoal(*state))
            return;
        const auto [x, y] = centre(view, cell);
        surface.ellipse(px(x - radius), px(y - radius), px(x + radius), px(y + radius));
    });
}

// The face a cell of the net belongs to.
std::size_t faceOf(const StateNet& net, Cell cell)
{
    const auto& faces = net.faces();
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i].contains(cell))
            return i;
    // When no face contains the cell, returns faces.size(), a value no face index has.
    return faces.size();
}

// A move is drawn between the copies of its two states that share a face, so it
// runs along that face; a pour through the inside of the box joins the nearest
// copies, dashed, since it leaves the surface.
struct Segment {
    Cell from;
    Cell to;
    bool throughBox;
};

std::optional<Segment> segmentOf(const StateMap& map, const Amounts& from, const Amounts& to)
{
    std::optional<Segment> best;
    std::int64_t bestScore = 0;
    for (const Cell a : map.copies(from)) {
        for (const Cell b : map.copies(to)) {
            const std::int64_t dx = a.x - b.x;
            const std::int64_t dy = a.y - b.y;
            const bool apart = faceOf(map.net(), a) != faceOf(map.net(), b);
            // The 2^62 penalty lets any pair on one face beat any pair on different faces; among
            // the rest, the smallest squared distance wins. So copies 10 cells apart on one face
            // beat copies 1 apart across faces.
            const std::int64_t score = (apart ? std::int64_t{1} << 62 : 0) + dx * dx + dy * dy;
            if (!best || score < bestScore) {
                best = Segment{a, b, apart};
                bestScore = score;
            }
        }
    }
    // Empty when either state has no copy on the net.
    return best;
}

// "1,5,9,12" becomes "1,5,…": a cell has room for a few numbers.
std::string shortened(const std::string& numbers)
{
    std::size_t cut = 0;
    // Finds the second comma. For "1,5,9,12" the first find gives 1 and the second, from 2, gives
    // 3, so "1,5" plus ",…" is kept; "1,5" has no second comma and stays whole.
    for (int kept = 0; kept < 2 && cut != std::string::npos; ++kept)
        cut = numbers.find(',', cut == 0 ? 0 : cut + 1);
    return cut == std::string::npos ? numbers : numbers.substr(0, cut) + ",…";
}

void paintPath(DrawSurface& surface, const StateMap& map, const MapMarks& marks, const MapView& view)
{
    if (marks.path.empty())
        return;
    // Each state is numbered on the copy the move into it ends at; a state passed
    // more than once shows all its numbers.
    std::map<std::pair<int, int>, std::string> numbers;
    const auto number = [&](Cell cell, std::size_t step) {
        std::string& label = numbers[{cell.x, cell.y}];
        label += (label.empty() ? "" : ",") + std::to_string(step);
    };
    surface.setPenSolid(true);
    surface.setPenColor(PathColor);
    // The line is thicker when numbers are shown.
    surface.setPenWidth(view.scale >= NumberScale ? 3 : 2);
    for (std::size_t i = 1; i < marks.path.size(); ++i) {
        const auto segment = segmentOf(map, marks.path[i - 1], marks.path[i]);
        // A move whose states have no copies draws nothing and numbers nothing.
        if (!segment)
            continue;
        const auto [x1, y1] = centre(view, segment->from);
        const auto [x2, y2] = centre(view, segment->to);
        surface.setPenDashed(segment->throughBox);
        surface.line(x1, y1, x2, y2);
        // The start state gets 0 at the start of the first segment.
        if (i == 1)
            number(segment->from, 0);
        number(segment->to, i);
    }
    surface.setPenDashed(false);
    // A path of one state draws no line, but its first copy still gets 0.
    if (marks.path.size() == 1 && !map.copies(marks.path[0]).empty())
        number(map.copies(marks.path[0]).front(), 0);
    if (view.scale < NumberScale)
        return;
    // The font is 35% of a cell, kept to 8..12; scale 30 gives 10.
    surface.setFontSize(std::clamp(static_cast<int>(view.scale * 0.35), 8, 12));
    surface.setPenSolid(true);
    surface.setPenColor(PathColor);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(White);
    for (const auto& [where, label] : numbers) {
        const std::string shown = shortened(label);
        const Box box = cellBox(view, {where.first, where.second});
        const int textWidth = surface.textWidth(shown);
        const int textHeight = surface.textHeight(shown);
        const int x = box.x1 + 1;
        const int y = box.y1 + 1;
        // Each tag is a white box in its cell's top-left corner. The brush is turned off for the
        // text and back on for the next box.
        surface.rectangle(x, y, x + textWidth + 4, y + textHeight);
        surface.setBrushSolid(false);
        surface.textOut(x + 2, y, shown);
        surface.setBrushSolid(true);
    }
}

void outlineCopies(DrawSurface& surface, const StateMap& map, const MapView& view, const Amounts& state,
    bool ring)
{
    surface.setPenSolid(true);
    surface.setBrushSolid(false);
    for (const Cell cell : map.copies(state)) {
        if (ring) {
            const auto [x, y] = centre(view, cell);
            // The ring's radius is 62% of a cell, so it circles outside the cell; it is at least 7
            // pixels.
            const double radius = std::max(7.0, view.scale * 0.62);
            surface.ellipse(px(x - radius), px(y - radius), px(x + radius), px(y + radius));
        } else {
            const Box box = cellBox(view, cell);
            // The box is grown one pixel on each side and is at least 2 pixels across, so a
            // hovered state shows even on tiny cells.
            surface.rectangle(box.x1 - 1, box.y1 - 1, std::max(box.x2, box.x1 + 2) + 1, std::max(box.y2, box.y1 + 2) + 1);
        }
    }
}

// Writes legend items along one line; X is the next item's left edge and starts 10 pixels in.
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
        // Vertically centred against a swatch; the cursor then moves past the text plus 6 pixels.
        Surface.textOut(X, Top + (Swatch - Surface.textHeight(text)) / 2, text);
        X += Surface.textWidth(text) + 6;
    }

    void swatch(Rgb color, std::string_view label)
    {
        // A swatch is as wide as its label plus 6 pixels, but never narrower than Swatch.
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
        X += width + 2;
    }

    void gradient(std::uint32_t largest)
    {
        text("0");
        RgbImage bar{GradientWidth, Swatch, {}};
        bar.pixels.resize(static_cast<std::size_t>(GradientWidth) * Swatch);
        for (int x = 0; x < GradientWidth; ++x) {
            const auto distance = static_cast<std::uint32_t>(std::llround(
                static_cast<double>(largest) * x / (GradientWidth - 1)));
            for (int y = 0; y < Swatch; ++y)
                bar.pixels[static_cast<std::size_t>(y * GradientWidth + x)] = packed(distanceColor(distance, largest));
        }
        Surface.image(X, Top, bar);
        X += GradientWidth + 6;
        text(amountText(largest));
    }

    void mark(bool ring, std::string_view label)
    {
        Surface.setPenSolid(true);
        Surface.setPenWidth(ring ? 3 : 1);
        Surface.setPenColor(ring ? RingColor : White);
        Surface.setBrushSolid(!ring);
        Surface.setBrushColor(Black);
        const int inset = ring ? 1 : 4;
        // The inset makes the goal dot smaller than the ring.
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

// Fills the strip under the map with the background, then writes its items left to right.
void paintLegend(DrawSurface& surface, const StateMap& map, int width, int height)
{
    const int top = mapHeight(height);
    surface.setPenSolid(true);
    surface.setPenColor(FaceEdge);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Background);
    surface.rectangle(-1, top, width + 1, height + 1);
    surface.setFontSize(LegendFont);
    LegendWriter legend(surface, top + (LegendHeight - Swatch) / 2);
    legend.text(map.towardGoal() ? "Ходов до цели:" : "Ходов от начала:");
    const std::uint32_t largest = map.maxDistance();
    // A swatch per distance while distances are few, else a gradient from 0 to largest.
    if (largest <= MaxListedDistance) {
        for (std::uint32_t d = 0; d <= largest; ++d)
            legend.swatch(distanceColor(d, largest), amountText(d));
    } else {
        legend.gradient(largest);
    }
    legend.gap();
    if (map.hasDeadEnds())
        legend.swatch(DeadEnd, "цель не достичь");
    legend.swatch(Unreached, "");
    legend.text("недостижимо");
    if (map.input().goal)
        legend.mark(false, "цель");
    legend.mark(true, "сейчас");
}

} // namespace

int mapLegendHeight()
{
    return LegendHeight;
}

Rgb distanceColor(std::uint32_t distance, std::uint32_t largest)
{
    // t is the distance as a share of largest, clamped to 1; largest 0 gives the first colour.
    const double t = largest == 0 ? 0 : std::min(1.0, static_cast<double>(distance) / largest);
    const double at = t * (Ramp.size() - 1);
    // low is capped at the second-to-last stop, so t = 1 blends the last pair fully. Example:
    // distance 3 of 8 gives at = 1.5, low = 1 and f = 0.5, halfway between the second and third
    // stops.
    const std::size_t low = std::min(static_cast<std::size_t>(at), Ramp.size() - 2);
    const double f = at - static_cast<double>(low);
    const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    const Rgb& a = Ramp[low];
    const Rgb& b = Ramp[low + 1];
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

MapView MapView::fitting(const StateNet& net, int width, int height)
{
    const int available = mapHeight(height);
    MapView view;
    // An empty net keeps the view's defaults.
    if (net.width() <= 0 || net.height() <= 0)
        return view;
    // Pixels per cell that fit the width less the margins; at least one pixel of room is assumed.
    // Example: width 800 and a net 20 cells wide give (800 - 28) / 20 = 38.6.
    const double across = std::max(width - 2 * FitMargin, 1) / static_cast<double>(net.width());
    const double down = std::max(available - 2 * FitMargin, 1) / static_cast<double>(net.height());
    // The smallest of the two fits and MaxScale is taken, and the net is centred in the map area.
    view.scale = std::min({across, down, MaxScale});
    view.left = (width - net.width() * view.scale) / 2;
    view.top = (available - net.height() * view.scale) / 2;
    return view;
}

StateNet::Cell MapView::cellAt(double x, double y) const
{
    const auto along = [&](double pixel, double origin) {
        // floor sends pixels left of the origin to negative cells; the clamp keeps the int32 cast
        // defined.
        return static_cast<std::int32_t>(std::clamp(std::floor((pixel - origin) / scale), -1e9, 1e9));
    };
    return {along(x, left), along(y, top)};
}

void MapView::zoomAround(double x, double y, double factor, const StateNet& net)
{
    // smallest is the scale at which the net's larger side spans 40 pixels; zooming out stops
    // there, or at the current scale if that is already smaller.
    const double smallest = 40.0 / std::max({net.width(), net.height(), 1});
    const double next = std::clamp(scale * factor, std::min(smallest, scale), MaxScale);
    // Keeps the net point under pixel (x, y) fixed. Example: left 0, x 100, scale 10 to 20 gives
    // left -100, and net coordinate 10 still lands at pixel 100.
    left = x - (x - left) * next / scale;
    top = y - (y - top) * next / scale;
    scale = next;
}

void MapView::panBy(double dx, double dy)
{
    left += dx;
    top += dy;
}

RgbImage rasteriseMap(const StateMap& map, const MapView& view, int width, int height)
{
    // The image covers only the map area and starts as background.
    RgbImage image{std::max(width, 0), mapHeight(height), {}};
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        packed(Background));
    // A non-positive scale leaves plain background, so nothing divides by zero.
    if (view.scale <= 0)
        return image;
    // Which cell each column and row of pixels samples, and whether it is the
    // grid line along the cell's edge.
    const auto sample = [&](int count, double origin, std::vector<std::int32_t>& cells, std::vector<bool>& grid) {
        cells.resize(static_cast<std::size_t>(count));
        grid.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Each pixel samples at its centre, measured in cells.
            const double at = (i + 0.5 - origin) / view.scale;
            const double cell = std::floor(std::clamp(at, -1e9, 1e9));
            cells[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(cell);
            // A pixel is a grid line when it falls in the first pixel of its cell and the scale
            // allows grid lines. Example: scale 10 and a sample 0.05 into a cell give 0.5 < 1.
            grid[static_cast<std::size_t>(i)] = view.scale >= GridScale && (at - cell) * view.scale < 1;
        }
    };
    std::vector<std::int32_t> columns;
    std::vector<std::int32_t> rows;
    std::vector<bool> columnGrid;
    std::vector<bool> rowGrid;
    sample(image.width, view.left, columns, columnGrid);
    sample(image.height, view.top, rows, rowGrid);
    const std::uint32_t largest = map.maxDistance();
    std::vector<const Face*> rowFaces;
    for (int y = 0; y < image.height; ++y) {
        const std::int32_t cy = rows[static_cast<std::size_t>(y)];
        // The faces crossing this row are gathered once, so the inner loop tests only their
        // columns.
        rowFaces.clear();
        for (const Face& face : map.net().faces())
            if (cy >= face.corner.y && cy < face.corner.y + face.height)
                rowFaces.push_back(&face);
        // Grid rows, and rows through no face, keep the background.
        if (rowFaces.empty() || rowGrid[static_cast<std::size_t>(y)])
            continue;
        std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (const Face* face : rowFaces) {
            for (int x = 0; x < image.width; ++x) {
                const std::int32_t cx = columns[static_cast<std::size_t>(x)];
                if (cx < face->corner.x || cx >= face->corner.x + face->width || columnGrid[static_cast<std::size_t>(x)])
                    continue;
                // Where faces overlap, a later face in the list overwrites an earlier one.
                row[x] = packed(cellColor(map.distanceOn(*face, {cx, cy}), largest));
            }
        }
    }
    return image;
}

void paintMap(DrawSurface& surface, const StateMap& map, const MapMarks& marks, const MapView& view,
    const RgbImage& cells, int width, int height)
{
    // Order matters: cells first, then the overlays on top, then the legend over the bottom strip.
    surface.setTextColor(Black);
    surface.image(0, 0, cells);
    paintFaces(surface, map, view);
    paintFaceNames(surface, map, view);
    // Goal dots are searched only within the map area, not the legend.
    paintGoals(surface, map, view, width, mapHeight(height));
    paintPath(surface, map, marks, view);
    if (marks.hovered) {
        surface.setPenColor(HoverColor);
        surface.setPenWidth(2);
        outlineCopies(surface, map, view, *marks.hovered, false);
    }
    // The current state, the path's last, is ringed on every copy.
    if (!marks.path.empty()) {
        surface.setPenColor(RingColor);
        surface.setPenWidth(3);
        outlineCopies(surface, map, view, marks.path.back(), true);
    }
    paintLegend(surface, map, width, height);
}

void paintMapMessage(DrawSurface& surface, std::string_view text, int width, int height)
{
    surface.setFontSize(LegendFont + 2);
    surface.setTextColor(Black);
    surface.setBrushSolid(false);
    // The message is centred on the whole canvas, legend strip included.
    surface.textOut((width - surface.textWidth(text)) / 2, (height - surface.textHeight(text)) / 2, text);
}

} // namespace litrion
