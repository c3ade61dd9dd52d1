#pragma once

#include <QRect>

// Where a window wanted at `wanted` goes on a screen whose free area is `available`:
// where it was wanted if it fits; else moved onto the screen, and only if that is not
// enough shrunk, never below `minimum`.
QRect fitOnScreen(const QRect& wanted, const QRect& available, const QSize& minimum);

// Where a window of `size` opens so that `main` stays usable, on a screen whose free area
// is `available`: beside `main`, on the side with more room, narrowed to that room but not
// below `minimum`; where neither side has that room, in front of `picture` (the part of
// `main` that may be covered), no larger than it. All are frame rectangles.
QRect placeBeside(const QRect& main, const QRect& picture, QSize size, const QSize& minimum, const QRect& available);
