#include "QtDrawSurface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

QString fromBytes(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtDrawSurface::QtDrawSurface(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtDrawSurface::setPenSolid(bool solid)
{
    penSolid_ = solid;
}

void QtDrawSurface::setBrushSolid(bool solid)
{
    brushSolid_ = solid;
}

void QtDrawSurface::setBrushColor(litrion::Rgb color)
{
    painter_.setBrush(QColor(color.red, color.green, color.blue));
}

void QtDrawSurface::setFontSize(int points)
{
    QFont font = painter_.font();
    font.setPointSize(points);
    painter_.setFont(font);
}

void QtDrawSurface::rectangle(int x1, int y1, int x2, int y2)
{
    // The pixels x1..x2-1 by y1..y2-1, whichever way round the corners come.
    if (x1 == x2 || y1 == y2)
        return;
    const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)),
                     QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (brushSolid_)
        painter_.fillRect(area, painter_.brush());
    if (penSolid_) {
        painter_.save();
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBrush(Qt::NoBrush);
        // A cosmetic pen strokes one pixel past width and height.
        painter_.drawRect(area.adjusted(0, 0, -1, -1));
        painter_.restore();
    }
}

int QtDrawSurface::textWidth(std::string_view text)
{
    return painter_.fontMetrics().horizontalAdvance(fromBytes(text));
}

int QtDrawSurface::textHeight(std::string_view /*text*/)
{
    return painter_.fontMetrics().height();
}

void QtDrawSurface::textOut(int x, int y, std::string_view text)
{
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), fromBytes(text));
}
