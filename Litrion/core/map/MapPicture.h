#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Amounts.h"
#include "DrawSurface.h"
#include "StateMap.h"

namespace litrion {

// Where the net lies on the canvas: a cell's top-left pixel is (left + x * scale,
// top + y * scale).
struct MapView {
    double scale = 1;
    double left = 0;
    double top = 0;

    // The whole net, centred, in the map's part of a width x height canvas.
    static MapView fitting(const StateNet& net, int width, int height);
    StateNet::Cell cellAt(double x, double y) const;
    // Zooms by `factor`, keeping the point under (x, y) where it is; the scale
    // stays between a net that shrinks to a few pixels and cells of 80 pixels.
    void zoomAround(double x, double y, double factor, const StateNet& net);
    void panBy(double dx, double dy);
    bool operator==(const MapView&) const = default;
};

// What is drawn over the cells: the states passed through since the start (the
// current one last, ringed) and the state under the pointer.
struct MapMarks {
    std::vector<Amounts> path;
    std::optional<Amounts> hovered;
};

// The legend's strip at the bottom of the canvas; the map takes the rest.
int mapLegendHeight();

// The cells of the map's part of a width x height canvas, coloured by distance:
// computed once per view and kept while only the marks change.
RgbImage rasteriseMap(const StateMap& map, const MapView& view, int width, int height);

void paintMap(DrawSurface& surface, const StateMap& map, const MapMarks& marks, const MapView& view,
    const RgbImage& cells, int width, int height);

// A text in the middle of the canvas, in as many lines as its width needs, while there
// is no map to show.
void paintMapMessage(DrawSurface& surface, std::string_view text, int width, int height);

// `text` in lines no wider than `width` when drawn on `surface`, broken at spaces; a word
// wider than that has a line of its own.
std::vector<std::string_view> wrapWords(DrawSurface& surface, std::string_view text, int width);

// The colour of a distance out of the largest one: green near, through yellow, to red far.
Rgb distanceColor(std::uint32_t distance, std::uint32_t largest);

} // namespace litrion
