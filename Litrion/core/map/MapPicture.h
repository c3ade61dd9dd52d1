#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Amounts.h"
#include "DrawSurface.h"
#include "MapView.h"
#include "PathMarks.h"
#include "StateMap.h"

namespace litrion {

// What is drawn over the cells: the states passed through since the start (the
// current one last, ringed; kept by whoever follows the moves) and the state under the pointer.
struct MapMarks {
    std::span<const Amounts> path;
    std::optional<Amounts> hovered;
    // The path's lines and numbers as followed move by move; worked out from `path` when null.
    const PathMarks* drawn = nullptr;
    // A shortest way, drawn under the path as a broad pale band for a teacher to compare.
    std::span<const Amounts> guide{};
};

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
