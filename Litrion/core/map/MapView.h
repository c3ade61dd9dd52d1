#pragma once

#include "StateNet.h"

namespace litrion {

// The legend's strip at the bottom of the canvas; the map takes the rest.
int mapLegendHeight();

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

} // namespace litrion
