/*
 * Rasterises a state map into an RGB picture. Each pixel centre goes through the view's origin and
 * scale to an integer cell. The faces covering a row of cells are gathered once per pixel row. A
 * covered cell is coloured by its distance on a ramp, and the two special distance values get
 * colours of their own. At large scales, pixels on a cell's leading edge are left in the
 * background colour as grid lines.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "MapPicture.h"
#include "MapStyle.h"

namespace litrion {

using namespace mapstyle;

namespace {

using Face = StateNet::Face;

Rgb cellColor(std::uint32_t distance, std::uint32_t largest)
{
    if (distance == DistanceField::Unreachable)
        return Unreached;
    if (distance == DistanceField::NoWay)
        return DeadEnd;
    return distanceColor(distance, largest);
}

} // namespace

Rgb distanceColor(std::uint32_t distance, std::uint32_t largest)
{
    // t is the distance as a share of the largest, clamped to 1, so anything at or above largest
    // gets the ramp's last colour. A largest of 0 gives the first colour.
    const double t = largest == 0 ? 0 : std::min(1.0, static_cast<double>(distance) / largest);
    const double at = t * (Ramp.size() - 1);
    // low stops at the start of the last pair so that t = 1 blends fully into the last colour
    // without reading past the ramp. With five ramp colours, t = 1 gives at = 4, low = 3, f = 1.
    const std::size_t low = std::min(static_cast<std::size_t>(at), Ramp.size() - 2);
    const double f = at - static_cast<double>(low);
    const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    const Rgb& a = Ramp[low];
    const Rgb& b = Ramp[low + 1];
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

RgbImage rasteriseMap(const StateMap& map, const MapView& view, int width, int height)
{
    // Every pixel starts as background, which is what stays under uncovered cells, grid lines and
    // a view with no positive scale.
    RgbImage image{std::max(width, 0), mapHeight(height), {}};
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        packed(Background));
    if (view.scale <= 0)
        return image;
    // Which cell each column and row of pixels samples, and whether it is the
    // grid line along the cell's edge.
    const auto sample = [&](int count, double origin, std::vector<std::int32_t>& cells, std::vector<bool>& grid) {
        cells.resize(static_cast<std::size_t>(count));
        grid.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double at = (i + 0.5 - origin) / view.scale;
            // The clamp keeps the floored value within int32 range at extreme offsets or tiny
            // scales before the cast.
            const double cell = std::floor(std::clamp(at, -1e9, 1e9));
            cells[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(cell);
            // A pixel is grid when it lies within one pixel of its cell's leading edge. At scale
            // 10, that means a cell fraction below 0.1.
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
        rowFaces.clear();
        for (const Face& face : map.net().faces())
            if (cy >= face.corner.y && cy < face.corner.y + face.height)
                rowFaces.push_back(&face);
        // Rows that no face covers, and rows on a grid line, are skipped before any column is
        // visited.
        if (rowFaces.empty() || rowGrid[static_cast<std::size_t>(y)])
            continue;
        std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (const Face* face : rowFaces) {
            for (int x = 0; x < image.width; ++x) {
                const std::int32_t cx = columns[static_cast<std::size_t>(x)];
                if (cx < face->corner.x || cx >= face->corner.x + face->width || columnGrid[static_cast<std::size_t>(x)])
                    continue;
                row[x] = packed(cellColor(map.distanceOn(*face, {cx, cy}), largest));
            }
        }
    }
    return image;
}

} // namespace litrion
