#pragma once

#include <string_view>

namespace litrion {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The few drawing operations the vessel picture needs. Coordinates are panel pixels.
// A rectangle (x1, y1)-(x2, y2) covers the pixels x1..x2-1 by y1..y2-1.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual void setPenSolid(bool solid) = 0;
    virtual void setBrushSolid(bool solid) = 0;
    virtual void setBrushColor(Rgb color) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual int textHeight(std::string_view text) = 0;
    virtual void textOut(int x, int y, std::string_view text) = 0;
};

} // namespace litrion
