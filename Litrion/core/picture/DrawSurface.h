#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace litrion {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A block of pixels, row after row, each 0xFFRRGGBB (opaque): the state map hands
// its cells over at once rather than as millions of rectangles.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The few drawing operations the pictures need. Coordinates are panel pixels.
// A rectangle (x1, y1)-(x2, y2) covers the pixels x1..x2-1 by y1..y2-1.
// The pen starts solid, black and 1 pixel wide; text starts in the panel's colour.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual void setPenSolid(bool solid) = 0;
    virtual void setPenColor(Rgb color) = 0;
    virtual void setPenWidth(int pixels) = 0;
    // Lines in dashes rather than whole.
    virtual void setPenDashed(bool dashed) = 0;
    virtual void setBrushSolid(bool solid) = 0;
    virtual void setBrushColor(Rgb color) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setTextColor(Rgb color) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // The ellipse inside the rectangle, outlined with the pen and filled with the brush.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void image(int x, int y, const RgbImage& image) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual int textHeight(std::string_view text) = 0;
    virtual void textOut(int x, int y, std::string_view text) = 0;
};

} // namespace litrion
