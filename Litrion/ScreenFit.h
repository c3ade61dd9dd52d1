#pragma once

#include <QRect>

// Where a window wanted at `wanted` goes on a screen whose free area is `available`:
// where it was wanted if it fits; else moved onto the screen, and only if that is not
// enough shrunk, never below `minimum`.
QRect fitOnScreen(const QRect& wanted, const QRect& available, const QSize& minimum);
