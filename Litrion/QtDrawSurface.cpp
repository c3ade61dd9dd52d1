#include "QtDrawSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "Bytes.h"

QtDrawSurface::QtDrawSurface(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtDrawSurface::setPenSolid(bool solid)
{
    penSolid_ = solid;
}

void QtDrawSurface::setPenColor(litrion::Rgb color)
{
    penColor_ = QColor(color.red, color.green, color.blue);
}

void QtDrawSurface::setPenWidth(int pixels)
{
    penWidth_ = pixels;
}

void QtDrawSurface::setPenDashed(bool dashed)
{
    penDashed_ = dashed;
}

// A width of 1 is Qt's cosmetic pen, which strokes exactly one pixel.
QPen QtDrawSurface::pen() const
{
    return QPen(penColor_, penWidth_ <= 1 ? 0 : penWidth_, penDashed_ ? Qt::DashLine : Qt::SolidLine,
        penDashed_ ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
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
        painter_.setPen(pen());
        painter_.setBrush(Qt::NoBrush);
        // A cosmetic pen strokes one pixel past width and height.
        painter_.drawRect(area.adjusted(0, 0, -1, -1));
        painter_.restore();
    }
}

// Text is written with the painter's pen, which the panel sets to its text colour.
void QtDrawSurface::setTextColor(litrion::Rgb color)
{
    painter_.setPen(QColor(color.red, color.green, color.blue));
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

void QtDrawSurface::ellipse(int x1, int y1, int x2, int y2)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(penSolid_ ? pen() : QPen(Qt::NoPen));
    if (!brushSolid_)
        painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    painter_.restore();
}

void QtDrawSurface::line(int x1, int y1, int x2, int y2)
{
    if (!penSolid_)
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(pen());
    painter_.drawLine(x1, y1, x2, y2);
    painter_.restore();
}

void QtDrawSurface::image(int x, int y, const litrion::RgbImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return;
    // The pixels stay the caller's: the QImage only looks at them while it is drawn.
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
        static_cast<qsizetype>(image.width) * 4, QImage::Format_RGB32);
    painter_.drawImage(QPoint(x, y), view);
}
