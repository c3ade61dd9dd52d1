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

// "C = 0" in the middle of each face of a box, where the face has room for it.
void paintFaceNames(DrawSurface& surface, const StateMap& map, const MapView& view)
{
    surface.setFontSize(LegendFont);
    for (const Face& face : map.net().faces()) {
        if (face.fixedVessel == Face::None)
            continue;
        const std::string name = vesselName(face.fixedVessel) + " = "
            + std::to_string(static_cast<std::int64_t>(face.fixedAmount) * map.unit());
        const int textWidth = surface.textWidth(name);
        const int textHeight = surface.textHeight(name);
        const double faceWidth = face.width * view.scale;
        const double faceHeight = face.height * view.scale;
        if (faceWidth < textWidth + 12 || faceHeight < 3 * textHeight)
            continue;
        const int x = px(view.left + face.corner.x * view.scale + (faceWidth - textWidth) / 2);
        const int y = px(view.top + face.corner.y * view.scale + (faceHeight - textHeight) / 2);
        surface.setPenSolid(true);
        surface.setPenColor(FaceEdge);
        surface.setBrushSolid(true);
        surface.setBrushColor(White);
        surface.rectangle(x - 4, y - 1, x + textWidth + 4, y + textHeight + 1);
        surface.setBrushSolid(false);
        surface.textOut(x, y, name);
    }
}

// Goal states get a dot where cells are large enough to hold one; an exact state,
// a single point, gets one on each copy at any scale, or it could not be found.
void paintGoals(DrawSurface& surface, const StateMap& map, const MapView& view, int width, int height)
{
    const std::optional<SolverGoal>& goal = map.input().goal;
    const bool exact = goal && goal->kind == SolverGoal::State;
    if (!goal || (view.scale < GoalDotScale && !exact))
        return;
    const double radius = std::max(exact ? 4.0 : 2.0, view.scale * 0.18);
    surface.setPenSolid(true);
    surface.setPenColor(White);
    surface.setPenWidth(1);
    surface.setBrushSolid(true);
    surface.setBrushColor(Black);
    const auto dot = [&](Cell cell) {
        const auto [x, y] = centre(view, cell);
        surface.ellipse(px(x - radius), px(y - radius), px(x + radius), px(y + radius));
    };
    if (exact) {
        for (const Cell cell : map.copies(goal->state))
            dot(cell);
        return;
    }
    forEachVisibleCell(map, view, width, height, [&](const Face& face, Cell cell) {
        const std::optional<Amounts> state = map.stateOn(face, cell);
        if (state && map.isGoal(*state))
            dot(cell);
    });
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
    paintFaceNames(surface, map, view);
    paintGoals(surface, map, view, width, mapHeight(height));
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
