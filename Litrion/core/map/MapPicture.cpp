#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "MapPicture.h"
#include "MapStyle.h"

namespace litrion {

using namespace mapstyle;

namespace {

using Cell = StateNet::Cell;
using Face = StateNet::Face;

struct Box {
    int x1, y1, x2, y2;
};

Box cellBox(const MapView& view, Cell cell)
{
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
        return std::max(corner, static_cast<int>(std::floor(std::max(-origin / view.scale, -1e9))));
    };
    const auto last = [&](double origin, int corner, int size, int pixels) {
        return std::min(corner + size, static_cast<int>(std::ceil(std::min((pixels - origin) / view.scale, 1e9))));
    };
    return {first(view.left, face.corner.x), first(view.top, face.corner.y),
        last(view.left, face.corner.x, face.width, width), last(view.top, face.corner.y, face.height, height)};
}

template <typename Visit>
void forEachVisibleCell(const StateMap& map, const MapView& view, int width, int height, Visit&& visit)
{
    for (const Face& face : map.net().faces()) {
        const CellRange range = visibleCells(face, view, width, height);
        for (std::int32_t y = range.y1; y < range.y2; ++y)
            for (std::int32_t x = range.x1; x < range.x2; ++x)
                visit(face, Cell{x, y});
    }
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
        surface.rectangle(box.x1, box.y1, end.x2 + 1, end.y2 + 1);
    }
}

// The goal's dots as boxes around them: where cells are large enough to hold one; an
// exact state, a single point, gets one on each copy at any scale, or it could not be found.
std::vector<Box> goalDots(const StateMap& map, const MapView& view, int width, int height)
{
    std::vector<Box> dots;
    const std::optional<SolverGoal>& goal = map.input().goal;
    const bool exact = goal && goal->kind == SolverGoal::State;
    if (!goal || (view.scale < GoalDotScale && !exact))
        return dots;
    const double radius = std::max(exact ? 4.0 : 2.0, view.scale * 0.18);
    const auto dot = [&](Cell cell) {
        const auto [x, y] = centre(view, cell);
        dots.push_back({px(x - radius), px(y - radius), px(x + radius), px(y + radius)});
    };
    if (exact) {
        for (const Cell cell : map.copies(goal->state))
            dot(cell);
        return dots;
    }
    forEachVisibleCell(map, view, width, height, [&](const Face& face, Cell cell) {
        const std::optional<Amounts> state = map.stateOn(face, cell);
        if (state && map.isGoal(*state))
            dot(cell);
    });
    return dots;
}

void paintGoals(DrawSurface& surface, const std::vector<Box>& dots)
{
    surface.setPenSolid(true);
    surface.setPenColor(White);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Black);
    for (const Box& dot : dots)
        surface.ellipse(dot.x1, dot.y1, dot.x2, dot.y2);
}

bool overlap(const Box& a, const Box& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Where a label of `width` x `height` (its frame included) lies inside `area` on none of
// the `taken` boxes: the middle if it is free, else a free place near it, looked for ring
// by ring around the middle in steps of `step` pixels.
std::optional<Box> freePlace(const Box& area, int width, int height, int step, const std::vector<Box>& taken)
{
    const int roomX = area.x2 - area.x1 - width;
    const int roomY = area.y2 - area.y1 - height;
    if (roomX < 0 || roomY < 0)
        return std::nullopt;
    std::vector<Box> near;
    for (const Box& box : taken)
        if (overlap(box, area))
            near.push_back(box);
    const int middleX = area.x1 + roomX / 2;
    const int middleY = area.y1 + roomY / 2;
    const int rings = (std::max(roomX, roomY) / 2) / step + 1;
    for (int ring = 0; ring <= rings; ++ring) {
        std::optional<Box> best;
        long bestDistance = 0;
        for (int j = -ring; j <= ring; ++j) {
            for (int i = -ring; i <= ring; ++i) {
                if (std::max(std::abs(i), std::abs(j)) != ring)
                    continue;
                const int x = std::clamp(middleX + i * step, area.x1, area.x1 + roomX);
                const int y = std::clamp(middleY + j * step, area.y1, area.y1 + roomY);
                const Box place{x, y, x + width, y + height};
                const long distance = static_cast<long>(x - middleX) * (x - middleX) + static_cast<long>(y - middleY) * (y - middleY);
                if ((best && distance >= bestDistance)
                    || std::any_of(near.begin(), near.end(), [&](const Box& box) { return overlap(box, place); }))
                    continue;
                best = place;
                bestDistance = distance;
            }
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

// "C = 0" on each face of a box, in its middle or, where the goal's dots lie there, beside
// them; "C=0" where the face is too narrow for the spaces. A face too thin or too full of
// dots has its name just outside an edge of it that borders no other face.
void paintFaceNames(DrawSurface& surface, const StateMap& map, const MapView& view, const std::vector<Box>& dots,
    int width, int height)
{
    constexpr int FrameX = 4;  // beside the text, each side
    constexpr int FrameY = 1;
    constexpr int Inset = 2;  // between the frame and the face's edge
    surface.setFontSize(LegendFont);
    const std::vector<Face>& faces = map.net().faces();
    std::vector<Box> faceBoxes;
    for (const Face& face : faces) {
        const Box first = cellBox(view, face.corner);
        const Box last = cellBox(view, {face.corner.x + face.width - 1, face.corner.y + face.height - 1});
        faceBoxes.push_back({first.x1, first.y1, last.x2, last.y2});
    }
    // A name keeps off the dots and the names placed before it; outside the faces it keeps
    // off every face too, and inside the canvas.
    std::vector<Box> onTheNet = dots;
    std::vector<Box> offTheNet = dots;
    offTheNet.insert(offTheNet.end(), faceBoxes.begin(), faceBoxes.end());
    const auto onCanvas = [&](const Box& area) {
        return Box{std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, width), std::min(area.y2, height)};
    };
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        if (face.fixedVessel == Face::None)
            continue;
        const Box& box = faceBoxes[f];
        const Box inside{box.x1 + Inset, box.y1 + Inset, box.x2 - Inset, box.y2 - Inset};
        // A face hardly higher than its name would show the name and no cells.
        const bool roomInside = inside.y2 - inside.y1 >= 2 * surface.textHeight("A");
        const std::string amount = std::to_string(static_cast<std::int64_t>(face.fixedAmount) * map.unit());
        const std::string names[] = {vesselName(face.fixedVessel) + " = " + amount, vesselName(face.fixedVessel) + "=" + amount};
        std::optional<Box> place;
        std::string_view shown;
        for (const std::string& name : names) {
            const int labelWidth = surface.textWidth(name) + 2 * FrameX;
            const int labelHeight = surface.textHeight(name) + 2 * FrameY;
            const int step = std::max(labelHeight / 2, px(view.scale / 2));
            if (roomInside)
                place = freePlace(inside, labelWidth, labelHeight, step, onTheNet);
            // Above, below, left or right of the face, where no face is.
            // Each as wide or as high as the face, or as the name where that is more, and
            // half a name further each way, so that it may step aside from a face beside.
            const int middleX = (box.x1 + box.x2) / 2;
            const int middleY = (box.y1 + box.y2) / 2;
            const int halfWidth = (std::max(box.x2 - box.x1, labelWidth) + labelWidth) / 2 + 1;
            const int halfHeight = (std::max(box.y2 - box.y1, labelHeight) + labelHeight) / 2 + 1;
            const Box beside[] = {
                {middleX - halfWidth, box.y1 - Inset - labelHeight, middleX + halfWidth, box.y1 - Inset},
                {middleX - halfWidth, box.y2 + Inset, middleX + halfWidth, box.y2 + Inset + labelHeight},
                {box.x1 - Inset - labelWidth, middleY - halfHeight, box.x1 - Inset, middleY + halfHeight},
                {box.x2 + Inset, middleY - halfHeight, box.x2 + Inset + labelWidth, middleY + halfHeight},
            };
            for (const Box& area : beside) {
                if (place)
                    break;
                place = freePlace(onCanvas(area), labelWidth, labelHeight, step, offTheNet);
            }
            if (place) {
                shown = name;
                break;
            }
        }
        if (!place)
            continue;
        onTheNet.push_back(*place);
        offTheNet.push_back(*place);
        surface.setPenSolid(true);
        surface.setPenColor(FaceEdge);
        surface.setBrushSolid(true);
        surface.setBrushColor(White);
        surface.rectangle(place->x1, place->y1, place->x2, place->y2);
        surface.setBrushSolid(false);
        surface.textOut(place->x1 + FrameX, place->y1 + FrameY, shown);
    }
}

void paintPath(DrawSurface& surface, const StateMap& map, const MapMarks& marks, const MapView& view)
{
    if (marks.path.empty())
        return;
    PathMarks worked;
    const PathMarks* drawn = marks.drawn;
    if (drawn == nullptr) {
        worked.assign(map, marks.path);
        drawn = &worked;
    }
    surface.setPenSolid(true);
    surface.setPenColor(PathColor);
    surface.setPenWidth(view.scale >= NumberScale ? 3 : 2);
    for (const PathMarks::Line& line : drawn->lines()) {
        const auto [x1, y1] = centre(view, line.from);
        const auto [x2, y2] = centre(view, line.to);
        surface.setPenDashed(line.throughBox);
        surface.line(x1, y1, x2, y2);
    }
    surface.setPenDashed(false);
    // Before the first move the start alone is numbered.
    std::map<std::pair<int, int>, PathMarks::Label> start;
    const auto* labels = &drawn->labels();
    if (marks.path.size() == 1) {
        if (const std::vector<Cell> copies = map.copies(marks.path[0]); !copies.empty())
            start[{copies.front().x, copies.front().y}] = PathMarks::Label{0, 0, 1};
        labels = &start;
    }
    if (view.scale < NumberScale)
        return;
    surface.setFontSize(std::clamp(static_cast<int>(view.scale * 0.35), 8, 12));
    surface.setPenSolid(true);
    surface.setPenColor(PathColor);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(White);
    for (const auto& [where, label] : *labels) {
        const std::string shown = label.text();
        const Box box = cellBox(view, {where.first, where.second});
        const int textWidth = surface.textWidth(shown);
        const int textHeight = surface.textHeight(shown);
        const int x = box.x1 + 1;
        const int y = box.y1 + 1;
        surface.rectangle(x, y, x + textWidth + 4, y + textHeight);
        surface.setBrushSolid(false);
        surface.textOut(x + 2, y, shown);
        surface.setBrushSolid(true);
    }
}

void paintGuide(DrawSurface& surface, const StateMap& map, std::span<const Amounts> guide, const MapView& view)
{
    if (guide.size() < 2)
        return;
    PathMarks marks;
    marks.assign(map, guide);
    surface.setPenSolid(true);
    surface.setPenColor(GuideColor);
    surface.setPenWidth(std::max(6, static_cast<int>(view.scale * 0.4)));
    for (const PathMarks::Line& line : marks.lines()) {
        const auto [x1, y1] = centre(view, line.from);
        const auto [x2, y2] = centre(view, line.to);
        surface.setPenDashed(line.throughBox);
        surface.line(x1, y1, x2, y2);
    }
    surface.setPenDashed(false);
}

void outlineCopies(DrawSurface& surface, const StateMap& map, const MapView& view, const Amounts& state,
    bool ring)
{
    surface.setPenSolid(true);
    surface.setBrushSolid(false);
    for (const Cell cell : map.copies(state)) {
        if (ring) {
            const auto [x, y] = centre(view, cell);
            const double radius = std::max(7.0, view.scale * 0.62);
            surface.ellipse(px(x - radius), px(y - radius), px(x + radius), px(y + radius));
        } else {
            const Box box = cellBox(view, cell);
            surface.rectangle(box.x1 - 1, box.y1 - 1, std::max(box.x2, box.x1 + 2) + 1, std::max(box.y2, box.y1 + 2) + 1);
        }
    }
}

} // namespace

void paintMap(DrawSurface& surface, const StateMap& map, const MapMarks& marks, const MapView& view,
    const RgbImage& cells, int width, int height)
{
    surface.setTextColor(Black);
    surface.image(0, 0, cells);
    paintFaces(surface, map, view);
    const std::vector<Box> dots = goalDots(map, view, width, mapHeight(height));
    paintGoals(surface, dots);
    paintFaceNames(surface, map, view, dots, width, mapHeight(height));
    paintGuide(surface, map, marks.guide, view);
    paintPath(surface, map, marks, view);
    if (marks.hovered) {
        surface.setPenColor(HoverColor);
        surface.setPenWidth(2);
        outlineCopies(surface, map, view, *marks.hovered, false);
    }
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
    const std::vector<std::string_view> lines = wrapWords(surface, text, width - 2 * MessageMargin);
    const int lineHeight = surface.textHeight(text);
    int y = (height - lineHeight * static_cast<int>(lines.size())) / 2;
    for (std::string_view line : lines) {
        // A word too long for any line starts at the margin and is cut at the right only.
        surface.textOut(std::max(MessageMargin, (width - surface.textWidth(line)) / 2), y, line);
        y += lineHeight;
    }
}

std::vector<std::string_view> wrapWords(DrawSurface& surface, std::string_view text, int width)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The longest run of whole words from `start` that fits; at least one word.
        std::size_t end = text.find(' ', start);
        end = end == std::string_view::npos ? text.size() : end;
        for (;;) {
            const std::size_t next = text.find(' ', end + 1);
            const std::size_t candidate = next == std::string_view::npos ? text.size() : next;
            if (end >= text.size() || surface.textWidth(text.substr(start, candidate - start)) > width)
                break;
            end = candidate;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace litrion
