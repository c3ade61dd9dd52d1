/*
 * Checks paintVessels by recording every drawing call on a fake surface and comparing the list
 * with tables worked out by hand. It then checks that extreme amounts and sizes still produce some
 * drawing, and that roundPixels rounds halves to even and clamps. The surface keeps pen, brush and
 * font settings as state and folds them into the strings of later calls, so the order of settings
 * and drawing shows in the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "VesselPicture.h"

using namespace litrion;

namespace {

// Text is 10 pixels per byte and 20 high, so label positions are easy to work out by hand.
class RecordingSurface : public DrawSurface {
public:
    // One string per recorded call, in call order; the table tests compare the list whole.
    std::vector<std::string> calls;

    void setPenSolid(bool solid) override { pen_ = solid; }
    // Colour, width and dash changes are logged, so any such call would show up in the expected
    // lists, and none of those lists holds one.
    void setPenColor(Rgb) override { calls.push_back("pen color"); }
    void setPenWidth(int) override { calls.push_back("pen width"); }
    void setPenDashed(bool) override { calls.push_back("pen dashed"); }
    void setTextColor(Rgb) override { calls.push_back("text color"); }
    void setBrushSolid(bool solid) override { brush_ = solid; }
    void setBrushColor(Rgb color) override { color_ = color; }
    void setFontSize(int points) override { font_ = points; }
    // A rectangle is "outline" while the pen is solid and "fill" otherwise, and gains "water" or
    // "other" only while the brush is solid. The table's "outline" lines therefore mean a solid
    // pen and no brush, and its "fill water" lines mean the reverse.
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        std::string style = pen_ ? "outline" : "fill";
        if (brush_)
            style += color_ == WaterColor ? " water" : " other";
        calls.push_back(style + " " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " "
                        + std::to_string(y2));
    }
    void ellipse(int, int, int, int) override { calls.push_back("ellipse"); }
    void line(int, int, int, int) override { calls.push_back("line"); }
    void image(int, int, const RgbImage&) override { calls.push_back("image"); }
    // With fixed metrics a one-character label is 10 wide, so a centred label's x is the vessel's
    // centre minus 5.
    int textWidth(std::string_view text) override { return 10 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) override { return 20; }
    void textOut(int x, int y, std::string_view text) override
    {
        // Every label must be drawn with the brush off and at 15 points; each call is checked on
        // its own.
        EXPECT_FALSE(brush_) << "labels are written without background";
        EXPECT_EQ(font_, 15);
        calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
    }

private:
    bool pen_ = true;
    bool brush_ = true;
    Rgb color_{};
    int font_ = 0;
};

// The vessels are A, B and C in that order, each given as amount then capacity.
TBuckets make(std::int32_t a, std::int32_t maxA, std::int32_t b, std::int32_t maxB, std::int32_t c, std::int32_t maxC)
{
    return {TBucket{a, maxA, "A"}, TBucket{b, maxB, "B"}, TBucket{c, maxC, "C"}};
}

using Calls = std::vector<std::string>;

struct PictureCase {
    const char* what;
    TBuckets buckets;
    int width;
    int height;
    Calls expected;

    // Lets a failing row print its description instead of the struct's raw bytes.
    friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.what; }
};

class PictureTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTable, DrawsExactly)
{
    const PictureCase& c = GetParam();
    RecordingSurface surface;
    paintVessels(surface, c.buckets, c.width, c.height);
    EXPECT_EQ(surface.calls, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTable, ::testing::Values(
    PictureCase{"default puzzle: width round(414/3)-20 = 118, 50.5 px per unit, halves to even",
        make(8, 8, 0, 5, 0, 3), 474, 464, {
            "outline 30 30 148 434", "fill water 31 30 148 434", "text 84 0 8", "text 84 222 8", "text 84 434 A",
            "outline 168 182 286 434", "fill water 169 434 286 434", "text 222 152 5", "text 222 434 B",
            "outline 306 282 424 434", "fill water 307 434 424 434", "text 360 252 3", "text 360 434 C"}},
    PictureCase{"two vessels: width round(414/2)-20 = 187, the second at 237; 118.5 rounds to 118",
        make(9, 9, 2, 4, 0, 0), 474, 464, {
            "outline 30 30 217 434", "fill water 31 30 217 434", "text 118 0 9", "text 118 222 9", "text 118 434 A",
            "outline 237 254 424 434", "fill water 238 344 424 434", "text 326 224 4", "text 326 379 2",
            "text 326 434 B"}},
    PictureCase{"one vessel takes W-60 with no gap subtracted",
        make(0, 0, 0, 0, 1, 2), 200, 100, {
            "outline 30 30 170 70", "fill water 31 50 170 70", "text 95 0 2", "text 95 50 1", "text 95 70 C"}},
    PictureCase{"an absent vessel between two leaves one gap",
        make(0, 4, 0, -1, 0, 4), 474, 464, {
            "outline 30 30 217 434", "fill water 31 434 217 434", "text 118 0 4", "text 118 434 A",
            "outline 237 30 424 434", "fill water 238 434 424 434", "text 326 0 4", "text 326 434 C"}},
    PictureCase{"no vessel present draws nothing", make(5, 0, 5, 0, 5, -7), 474, 464, {}}
));

// Each set has at least one vessel with positive capacity, so something must be drawn; only that
// painting finishes and records calls is checked, for sizes from zero to a very tall strip.
TEST(PictureExtremes, HugeAndNegativeValuesStayFiniteAndDefined)
{
    const TBuckets cases[] = {
        make(INT_MAX, INT_MAX, INT_MIN, 1, INT_MAX, 1),
        make(-5, 8, INT_MIN, INT_MAX, 9, 3),
        make(INT_MAX, 1, 0, 0, 0, 0),
    };
    for (const TBuckets& buckets : cases) {
        for (const auto& [w, h] : {std::pair{474, 464}, std::pair{0, 0}, std::pair{10, 10}, std::pair{1, 100000}}) {
            RecordingSurface surface;
            paintVessels(surface, buckets, w, h);
            EXPECT_FALSE(surface.calls.empty());
        }
    }
}

// Halves go to the even neighbour, so 252.5 gives 252 and 151.5 gives 152, the values the first
// table row relies on; doubles beyond int range clamp to its limits.
TEST(PictureRounding, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundPixels(252.5), 252);
    EXPECT_EQ(roundPixels(151.5), 152);
    EXPECT_EQ(roundPixels(-0.5), 0);
    EXPECT_EQ(roundPixels(1e300), INT_MAX);
    EXPECT_EQ(roundPixels(-1e300), INT_MIN);
}

} // namespace
