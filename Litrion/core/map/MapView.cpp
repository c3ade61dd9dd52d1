/*
 * Places the net on the canvas and moves it. fitting picks a scale and an origin that centre the
 * whole net in the area above the legend. cellAt turns a pixel back into net coordinates, and
 * zoomAround and panBy change the view in place.
 */
#include "MapView.h"

#include <algorithm>
#include <cmath>

#include "MapStyle.h"

namespace litrion {

using namespace mapstyle;

int mapLegendHeight()
{
    return LegendHeight;
}

MapView MapView::fitting(const StateNet& net, int width, int height)
{
    const int available = mapHeight(height);
    MapView view;
    if (net.width() <= 0 || net.height() <= 0)
        return view;
    // Each side keeps FitMargin pixels free, and at least one pixel stays, so even a tiny canvas
    // gives a positive scale.
    const double across = std::max(width - 2 * FitMargin, 1) / static_cast<double>(net.width());
    const double down = std::max(available - 2 * FitMargin, 1) / static_cast<double>(net.height());
    view.scale = std::min({across, down, MaxScale});
    view.left = (width - net.width() * view.scale) / 2;
    view.top = (available - net.height() * view.scale) / 2;
    return view;
}

StateNet::Cell MapView::cellAt(double x, double y) const
{
    const auto along = [&](double pixel, double origin) {
        // The clamp comes before the cast so that a pointer far off the net still fits in int32.
        return static_cast<std::int32_t>(std::clamp(std::floor((pixel - origin) / scale), -1e9, 1e9));
    };
    return {along(x, left), along(y, top)};
}

void MapView::zoomAround(double x, double y, double factor, const StateNet& net)
{
    const double smallest = 40.0 / std::max({net.width(), net.height(), 1});
    // The lower bound is the smaller of `smallest` and the current scale: a view already below
    // `smallest` is not enlarged by zooming out. With a 200-cell-wide net, smallest is 0.2, so the
    // net shrinks to 40 pixels at the least.
    const double next = std::clamp(scale * factor, std::min(smallest, scale), MaxScale);
    left = x - (x - left) * next / scale;
    top = y - (y - top) * next / scale;
    scale = next;
}

void MapView::panBy(double dx, double dy)
{
    left += dx;
    top += dy;
}

} // namespace litrion
