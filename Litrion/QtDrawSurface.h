/*
 * Maps the litrion::DrawSurface drawing calls onto a QPainter given at construction. The pen's
 * colour, width, dash and solid flags and the brush's solid flag are kept as fields, starting as a
 * solid black one-pixel pen. That way each setter changes one of them, and pen() can build a whole
 * QPen from all of them.
 */
#pragma once

#include <QColor>
#include <QPen>

#include "DrawSurface.h"

class QPainter;

// The vessel picture's drawing operations over a QPainter.
class QtDrawSurface : public litrion::DrawSurface {
public:
    explicit QtDrawSurface(QPainter& painter);

    void setPenSolid(bool solid) override;
    void setPenColor(litrion::Rgb color) override;
    void setPenWidth(int pixels) override;
    void setPenDashed(bool dashed) override;
    void setBrushSolid(bool solid) override;
    void setBrushColor(litrion::Rgb color) override;
    void setFontSize(int points) override;
    void setTextColor(litrion::Rgb color) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void image(int x, int y, const litrion::RgbImage& image) override;
    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    QPen pen() const;

    // Held by reference, so the painter must outlive this surface.
    QPainter& painter_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    bool penDashed_ = false;
    bool penSolid_ = true;
    bool brushSolid_ = true;
};
