#include "ScreenFit.h"

#include <algorithm>

namespace {

// The start of a span of `length` within [low, low + room), as near `wanted` as it can be.
int placeSpan(int wanted, int length, int low, int room)
{
    return std::max(low, std::min(wanted, low + room - length));
}

} // namespace

QRect fitOnScreen(const QRect& wanted, const QRect& available, const QSize& minimum)
{
    const QSize size = wanted.size().boundedTo(available.size()).expandedTo(minimum);
    const QPoint at(placeSpan(wanted.x(), size.width(), available.x(), available.width()),
                    placeSpan(wanted.y(), size.height(), available.y(), available.height()));
    return {at, size};
}
