#pragma once

#include <QColor>
#include <QRectF>

#include "ClassReport.h"

class QPainter;

namespace litrion {

// The colour of a verdict in the class's picture and table: solved green, not solved
// amber, error red, skipped grey.
QColor verdictColor(const ClassEntry& entry);

// The picture of a class: for each marked pupil a bar of the moves made beside a mark
// at the fewest, coloured by verdict, with the pupil's name. Drawn into `area` of any
// painter: the window, a PDF page, an image.
void paintClassPicture(QPainter& painter, const QRectF& area, const ClassReport& report);

// The height the picture wants at `width` for `pupils` rows, in the painter's units.
qreal classPictureHeight(std::size_t pupils, qreal lineHeight);

} // namespace litrion
