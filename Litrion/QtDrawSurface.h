#pragma once

#include "DrawSurface.h"

class QPainter;

// The vessel picture's drawing operations over a QPainter.
class QtDrawSurface : public litrion::DrawSurface {
public:
    explicit QtDrawSurface(QPainter& painter);

    void setPenSolid(bool solid) override;
    void setBrushSolid(bool solid) override;
    void setBrushColor(litrion::Rgb color) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    QPainter& painter_;
    bool penSolid_ = true;
    bool brushSolid_ = true;
};
