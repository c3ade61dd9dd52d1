/*
 * Computes frame rectangles for windows against a screen's free area. fitOnScreen clamps a wanted
 * rectangle's size and then slides it inside; placeBeside puts a window next to a main one or,
 * lacking room on both sides, over its picture.
 */
#include "ScreenFit.h"

#include <algorithm>

namespace {

// The start of a span of `length` within [low, low + room), as near `wanted` as it can be.
int placeSpan(int wanted, int length, int low, int room)
{
    // Clamps to the far end first and to low last, so a span longer than room starts at low:
    // wanted 50, length 30, low 0, room 60 gives min(50, 30) = 30, while length 80 gives max(0,
    // -20) = 0.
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

QRect placeBeside(const QRect& main, const QRect& picture, QSize size, const QSize& minimum, const QRect& available)
{
    constexpr int gap = 8;
    const int right = available.right() - main.right() - gap;
    const int left = main.left() - available.left() - gap;
    const int room = std::max(left, right);
    if (room >= minimum.width()) {
        size = size.boundedTo(QSize(room, available.height()));
        const int x = right >= left ? main.right() + 1 + gap : main.left() - gap - size.width();
        return {QPoint(x, placeSpan(main.top(), size.height(), available.y(), available.height())), size};
    }
    const QRect over = picture.intersected(available);
    return {over.topLeft(), size.boundedTo(over.size())};
}
