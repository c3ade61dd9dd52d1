/*
 * Tests what the map picture draws, through a RecordingSurface that implements DrawSurface by
 * storing every line, ellipse, rectangle, text and image call together with the current pen
 * colour, dash state and position, and that reports fixed text metrics. The DefaultPuzzleMap
 * fixture builds and computes a StateMap for capacities 8-5-3 starting at 8-0-0 with the goal of 4
 * in any vessel, and fits a MapView to an 800x600 canvas. Its painted() rasterises the cells
 * afresh and hands them to paintMap with the given marks. The free tests build their own maps to
 * cover large and tiny-celled nets, face names kept off goal dots, zoom and pan, and the wrapping
 * of a refusal message by paintMapMessage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "MapPicture.h"
#include "Operation.h"

namespace litrion {
namespace {

using Cell = StateNet::Cell;

// Keeps the lines, ellipses and texts; text is 7 pixels a byte and 12 high.
class RecordingSurface : public DrawSurface {
public:
    // One recorded segment, with whether the pen was dashed at the moment it was drawn.
    struct Line {
        int x1, y1, x2, y2;
        bool dashed;
    };
    std::vector<Line> lines;
    std::vector<Rgb> lineColours;  // the pen's, line by line
    std::vector<std::pair<int, int>> ellipseCentres;  // with the pen colour of the ring
    // Runs parallel to ellipseCentres: the pen colour at each ellipse call, so a test can keep
    // only the ellipses of one colour.
    std::vector<Rgb> ellipseColours;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> textCorners;  // where each text was written
    // A pixel box given by two corners. Ellipses and rectangles are stored as the boxes passed to
    // the calls.
    struct Box {
        int x1, y1, x2, y2;
        // Overlap test on both axes with inclusive ends, so two boxes that share only an edge
        // pixel still meet; for example 0..10 and 10..20 meet.
        bool meets(const Box& other) const
        {
            return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
        }
    };
    std::vector<Box> rectangles;
    std::vector<Box> ellipses;
    // Only the number of image calls is kept, not their pixels.
    int images = 0;

    // Pen, brush and font settings that no test inspects are accepted and dropped; only the pen
    // colour and dash state are remembered for the calls that follow.
    void setPenSolid(bool) override {}
    void setPenColor(Rgb color) override { pen_ = color; }
    void setPenWidth(int) override {}
    void setPenDashed(bool dashed) override { dashed_ = dashed; }
    void setBrushSolid(bool) override {}
    void setBrushColor(Rgb) override {}
    void setFontSize(int) override {}
    void setTextColor(Rgb) override {}
    void rectangle(int x1, int y1, int x2, int y2) override { rectangles.push_back({x1, y1, x2, y2}); }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        ellipses.push_back({x1, y1, x2, y2});
        // The centre comes from integer division of the corners, so a box from 10 to 15 has its
        // centre at 12; tests compare it exactly with lround cell centres or allow one pixel of
        // slack.
        ellipseCentres.emplace_back((x1 + x2) / 2, (y1 + y2) / 2);
        ellipseColours.push_back(pen_);
    }
    void line(int x1, int y1, int x2, int y2) override
    {
        lines.push_back({x1, y1, x2, y2, dashed_});
        lineColours.push_back(pen_);
    }
    void image(int, int, const RgbImage&) override { ++images; }
    // Fixed metrics let tests compute text boxes: a 3-byte text is 21 pixels wide. The size counts
    // bytes, so each byte of a multibyte UTF-8 character adds 7.
    int textWidth(std::string_view text) override { return 7 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) override { return 12; }
    void textOut(int x, int y, std::string_view text) override
    {
        texts.emplace_back(text);
        textCorners.emplace_back(x, y);
    }

    // Exact match against any text written so far.
    bool wrote(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

private:
    Rgb pen_{};
    bool dashed_ = false;
};

// Canvas size used by the fixture and most tests.
constexpr int Width = 800;
constexpr int Height = 600;

class DefaultPuzzleMap : public ::testing::Test {
protected:
    // The map is built from capacities, start, goal and default rules. view is initialised from
    // map.net(), which works because map is declared before view. compute runs with no cancel
    // flag.
    DefaultPuzzleMap()
        : map({{8, 5, 3}, {8, 0, 0}, SolverGoal::anyVessel(4), {}})
        , view(MapView::fitting(map.net(), Width, Height))
    {
        map.compute(nullptr);
    }

    // Pixel centre of a cell under the current view: with left 5, scale 10 and cell x 2, the x is
    // 5 + 2.5 * 10 = 30.
    std::pair<int, int> centreOf(Cell cell) const
    {
        return {static_cast<int>(std::lround(view.left + (cell.x + 0.5) * view.scale)),
            static_cast<int>(std::lround(view.top + (cell.y + 0.5) * view.scale))};
    }

    // Each call paints onto a fresh surface and returns it, so results from separate calls never
    // mix.
    RecordingSurface painted(const MapMarks& marks)
    {
        RecordingSurface surface;
        paintMap(surface, map, marks, view, rasteriseMap(map, view, Width, Height), Width, Height);
        return surface;
    }

    StateMap map;
    MapView view;
};

// The whole net lies inside the canvas, above the strip kept for the legend at the bottom.
TEST_F(DefaultPuzzleMap, FitsTheWholeNetAboveTheLegend)
{
    EXPECT_GE(view.left, 0);
    EXPECT_GE(view.top, 0);
    EXPECT_LE(view.left + map.net().width() * view.scale, Width);
    EXPECT_LE(view.top + map.net().height() * view.scale, Height - mapLegendHeight());
}

TEST_F(DefaultPuzzleMap, ColoursEveryCellByItsDistanceAndLeavesTheRestBlank)
{
    // The raster spans the canvas width and the height left above the legend.
    const RgbImage cells = rasteriseMap(map, view, Width, Height);
    ASSERT_EQ(cells.width, Width);
    ASSERT_EQ(cells.height, Height - mapLegendHeight());
    const auto pixel = [&](std::pair<int, int> at) {
        // The top byte of each pixel is masked off, so only the red, green and blue bytes are
        // compared.
        return cells.pixels[static_cast<std::size_t>(at.second * cells.width + at.first)] & 0xFFFFFFu;
    };
    // Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7: {26, 152, 80} packs
    // to 0x1A9850.
    const auto packed = [](Rgb c) { return static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue); };
    // The start, one state partway along, and B and C full; every copy of each must take the
    // colour of its distance.
    for (const Amounts state : {Amounts{8, 0, 0}, Amounts{4, 1, 3}, Amounts{0, 5, 3}})
        for (const Cell cell : map.copies(state))
            EXPECT_EQ(pixel(centreOf(cell)), packed(distanceColor(map.distance(state), map.maxDistance())));
    // The top-left pixel lies outside the fitted net and stays blank.
    EXPECT_EQ(pixel({0, 0}), 0xFFFFFFu) << "outside the net";
    // The two ends of the colour scale, at distance 0 and at the largest distance.
    EXPECT_EQ(distanceColor(0, 6), (Rgb{26, 152, 80})) << "the goal is green";
    EXPECT_EQ(distanceColor(6, 6), (Rgb{215, 48, 39})) << "the farthest red";
}

TEST_F(DefaultPuzzleMap, APourAlongAFaceIsOneStraightSolidLineAndThroughTheBoxDashed)
{
    // A->B stays on C = 0: from A full, B empty diagonally to A 3, B full.
    // B->C then leaves C = 0 through the inside of the box for C = 3.
    const std::vector<Amounts> path{{8, 0, 0}, {3, 5, 0}, {3, 2, 3}};
    // The marks are the path with no guide.
    const RecordingSurface surface = painted({path, std::nullopt});
    // One line per move in the path.
    ASSERT_EQ(surface.lines.size(), 2u);
    const RecordingSurface::Line along = surface.lines[0];
    EXPECT_FALSE(along.dashed);
    // Equal horizontal and vertical spans mean the line runs at 45 degrees.
    EXPECT_EQ(std::abs(along.x2 - along.x1), std::abs(along.y2 - along.y1)) << "a diagonal";
    // The face at index 1 is first asserted to be the one with C fixed, and cellOn then places
    // each state on that face.
    const StateNet::Face& middle = map.net().faces()[1];
    ASSERT_EQ(middle.fixedVessel, VesselC);
    EXPECT_EQ(std::make_pair(along.x1, along.y1), centreOf(map.net().cellOn(middle, {8, 0, 0})));
    EXPECT_EQ(std::make_pair(along.x2, along.y2), centreOf(map.net().cellOn(middle, {3, 5, 0})));
    EXPECT_TRUE(surface.lines[1].dashed);
    // The first and last states of the path are labelled with their move numbers.
    EXPECT_TRUE(surface.wrote("0"));
    EXPECT_TRUE(surface.wrote("2"));
}

// A shortest way to compare with is drawn first, so the path lies over it, in a colour of its own.
TEST_F(DefaultPuzzleMap, AGuideLiesBeneathThePathInAColourOfItsOwn)
{
    const std::vector<Amounts> path{{8, 0, 0}, {3, 5, 0}};
    const std::vector<Amounts> guide{{8, 0, 0}, {3, 5, 0}, {3, 2, 3}};
    MapMarks marks{path, std::nullopt};
    // The path drawn alone gives the baseline line count.
    const std::size_t pathLines = painted(marks).lines.size();
    marks.guide = guide;
    const RecordingSurface surface = painted(marks);
    // The guide's lines come first, at indices 0 and 1, and the path's lines follow from index 2.
    ASSERT_EQ(surface.lines.size(), pathLines + 2) << "the guide's two moves";
    // Both guide moves share one pen colour.
    EXPECT_EQ(surface.lineColours[0], surface.lineColours[1]);
    EXPECT_NE(surface.lineColours[0], surface.lineColours[2]) << "the path's own colour";
    EXPECT_EQ(std::make_tuple(surface.lines[0].x1, surface.lines[0].y1, surface.lines[0].x2, surface.lines[0].y2),
        std::make_tuple(surface.lines[2].x1, surface.lines[2].y1, surface.lines[2].x2, surface.lines[2].y2))
        << "the move they share, the guide's first";
    EXPECT_TRUE(surface.lines[1].dashed) << "B->C goes through the box";
}

TEST_F(DefaultPuzzleMap, RingsEveryCopyOfTheCurrentStateAndNumbersRevisits)
{
    const Amounts corner{8, 0, 0};
    const std::vector<Amounts> path{corner, {3, 5, 0}, corner};
    const RecordingSurface surface = painted({path, std::nullopt});
    std::vector<std::pair<int, int>> rings;
    // Rings are told apart from other ellipses, such as goal dots, only by this pen colour.
    for (std::size_t i = 0; i < surface.ellipseCentres.size(); ++i)
        if (surface.ellipseColours[i] == Rgb{20, 70, 220})
            rings.push_back(surface.ellipseCentres[i]);
    std::vector<std::pair<int, int>> expected;
    for (const Cell cell : map.copies(corner))
        expected.push_back(centreOf(cell));
    // A full, B empty and C empty: three vessels at a limit put the state on three faces.
    EXPECT_EQ(expected.size(), 3u) << "a corner of the box lies on three faces";
    for (const auto& centre : expected)
        EXPECT_NE(std::find(rings.begin(), rings.end(), centre), rings.end());
    // The label lists every visit: move 0 and move 2.
    EXPECT_TRUE(surface.wrote("0,2")) << "the start, passed again at move 2";
}

// Followed move by move, with moves taken back among them, the marks are those of the
// path worked out whole: each line once, each cell its first two numbers and whether
// more follow.
TEST_F(DefaultPuzzleMap, PathMarksFollowedMoveByMoveAreThoseWorkedOutWhole)
{
    // A sentinel step that takes the last move back.
    constexpr int Back = -1;
    // Moves mixed with take-backs, ending with enough take-backs to return to the start.
    const std::vector<int> steps = {int(Operation::AtoB), int(Operation::BtoC), int(Operation::CtoA), Back,
        int(Operation::CtoA), int(Operation::BtoC), int(Operation::EmptyC), int(Operation::EmptyA),
        int(Operation::FillA), int(Operation::AtoB), int(Operation::EmptyB), int(Operation::EmptyA), int(Operation::FillA),
        int(Operation::AtoB), Back, Back, Back, int(Operation::AtoC), Back, Back, Back, Back, Back, Back, Back, Back,
        Back, Back};
    TBuckets buckets = DefaultPuzzle();
    // Bucket contents before each move, so a take-back can restore them exactly.
    std::vector<TBuckets> before;
    std::vector<Amounts> path{waterOf(buckets)};
    PathMarks followed;
    // followed is assigned once from the start and afterwards updated only through step.
    followed.assign(map, path);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == Back) {
            buckets = before.back();
            before.pop_back();
            path.pop_back();
        } else {
            before.push_back(buckets);
            applyOperation(buckets, static_cast<Operation>(steps[i]));
            path.push_back(waterOf(buckets));
        }
        // step receives the whole current path after each move or take-back, and it must match a
        // PathMarks rebuilt from scratch.
        followed.step(map, path);
        PathMarks whole;
        whole.assign(map, path);
        EXPECT_EQ(followed.lines(), whole.lines()) << "step " << i;
        EXPECT_EQ(followed.labels(), whole.labels()) << "step " << i;
    }
    // There and back twice: two lines, and the start numbered 0, 2 and more.
    PathMarks walked;
    // There and back twice: the start is visited at moves 0, 2 and 4, so its label shows two
    // numbers and an ellipsis.
    const std::vector<Amounts> there = {{8, 0, 0}, {3, 5, 0}, {8, 0, 0}, {3, 5, 0}, {8, 0, 0}};
    walked.assign(map, there);
    EXPECT_EQ(walked.lines().size(), 2u) << "a line walked again is kept once";
    const auto& labels = walked.labels();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const auto& cell) { return cell.second.text() == "0,2,…"; }));
}

TEST_F(DefaultPuzzleMap, LegendListsFewDistancesAndTheMarks)
{
    const std::vector<Amounts> path{{8, 0, 0}};
    const RecordingSurface surface = painted({path, std::nullopt});
    EXPECT_TRUE(surface.wrote("Ходов до цели:"));
    // The default puzzle has a small largest distance, so every value from 0 to it appears in the
    // legend.
    for (std::uint32_t d = 0; d <= map.maxDistance(); ++d)
        EXPECT_TRUE(surface.wrote(std::to_string(d))) << d;
    EXPECT_TRUE(surface.wrote("цель"));
    EXPECT_TRUE(surface.wrote("сейчас"));
    // A face name is written on the net as well.
    EXPECT_TRUE(surface.wrote("C = 0"));
}

TEST(MapPicture, LargeMapsShowAGradientFromTheStart)
{
    // No goal, so distances run from the start and the legend heading changes to match.
    StateMap map({{101, 67, 29}, {101, 0, 0}, std::nullopt, {}});
    map.compute(nullptr);
    const MapView view = MapView::fitting(map.net(), Width, Height);
    // A 102-wide box fitted to 800 pixels leaves each cell a few pixels across.
    EXPECT_LT(view.scale, 4.0) << "a cell is a few pixels";
    RecordingSurface surface;
    paintMap(surface, map, {}, view, rasteriseMap(map, view, Width, Height), Width, Height);
    EXPECT_TRUE(surface.wrote("Ходов от начала:"));
    EXPECT_TRUE(surface.wrote(std::to_string(map.maxDistance())));
    // One image for the rasterised cells and one for the legend's gradient; the goal entry is
    // absent.
    EXPECT_EQ(surface.images, 2) << "the cells and the gradient";
    EXPECT_FALSE(surface.wrote("цель"));
}

TEST(MapPicture, AnExactGoalIsDottedOnEveryCopyEvenWhenCellsAreTiny)
{
    // A is full and C is empty, so the goal lies on exactly two faces.
    const Amounts goal{1000, 805, 0};
    StateMap map({{1000, 999, 998}, {1000, 0, 0}, SolverGoal::exactState(goal), {}});
    map.compute(nullptr);
    const MapView view = MapView::fitting(map.net(), Width, Height);
    // Cells are smaller than a pixel, yet each copy of the goal still gets a visible dot.
    ASSERT_LT(view.scale, 1.0);
    RecordingSurface surface;
    paintMap(surface, map, {}, view, rasteriseMap(map, view, Width, Height), Width, Height);
    // A dot counts when its centre lies within one pixel of the cell's rounded centre, which
    // allows for the integer-divided ellipse centre.
    const auto dotted = [&](Cell cell) {
        const auto [x, y] = std::make_pair(static_cast<int>(std::lround(view.left + (cell.x + 0.5) * view.scale)),
            static_cast<int>(std::lround(view.top + (cell.y + 0.5) * view.scale)));
        for (const auto& [cx, cy] : surface.ellipseCentres)
            if (std::abs(cx - x) <= 1 && std::abs(cy - y) <= 1)
                return true;
        return false;
    };
    const std::vector<Cell> copies = map.copies(goal);
    ASSERT_EQ(copies.size(), 2u);
    for (const Cell cell : copies)
        EXPECT_TRUE(dotted(cell));
}

// Each face of the box is named, "A = 0" or "A=0", and no name covers a goal's dot: a
// dot under "A = 0" read as "A = 6".
TEST(MapPicture, FaceNamesLeaveTheGoalsDotsInSight)
{
    // A puzzle and a canvas size to paint it on.
    struct Case {
        Amounts capacities;
        SolverGoal goal;
        int width, height;
    };
    const Case cases[] = {
        {{16, 11, 6}, SolverGoal::anyVessel(3), 350, 400},  // the map window beside the trainer
        {{16, 11, 6}, SolverGoal::anyVessel(3), Width, Height},
        {{8, 5, 3}, SolverGoal::anyVessel(4), 350, 400},
        {{12, 8, 5}, SolverGoal::exactState({6, 6, 0}), 350, 400},
        {{13, 5, 1}, SolverGoal::anyVessel(1), 350, 400},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages.
        const std::string name = std::to_string(c.capacities[0]) + "-" + std::to_string(c.capacities[1]) + "-"
            + std::to_string(c.capacities[2]) + " on " + std::to_string(c.width) + "x" + std::to_string(c.height);
        // Each case starts with every vessel empty.
        StateMap map({c.capacities, {0, 0, 0}, c.goal, {}});
        map.compute(nullptr);
        const MapView view = MapView::fitting(map.net(), c.width, c.height);
        RecordingSurface surface;
        paintMap(surface, map, {}, view, rasteriseMap(map, view, c.width, c.height), c.width, c.height);
        // The goal dots must exist, or the checks below would pass trivially.
        ASSERT_FALSE(surface.ellipses.empty()) << name;
        for (const StateNet::Face& face : map.net().faces()) {
            // A face with no fixed vessel carries no name and is skipped.
            if (face.fixedVessel == StateNet::Face::None)
                continue;
            // fixedAmount is counted in cells, so multiplying by the unit gives litres.
            const std::string amount = std::to_string(face.fixedAmount * map.unit());
            const std::string letter = vesselName(face.fixedVessel);
            const auto written = std::find_if(surface.texts.begin(), surface.texts.end(),
                [&](const std::string& text) { return text == letter + " = " + amount || text == letter + "=" + amount; });
            ASSERT_NE(written, surface.texts.end()) << name << ": no " << letter << " = " << amount;
            // textCorners runs parallel to texts, so the found text's index gives its corner.
            const auto [x, y] = surface.textCorners[static_cast<std::size_t>(written - surface.texts.begin())];
            // The name's box, computed from the surface's fixed metrics.
            const RecordingSurface::Box text{x, y, x + surface.textWidth(*written), y + surface.textHeight(*written)};
            for (const RecordingSurface::Box& dot : surface.ellipses)
                EXPECT_FALSE(text.meets(dot)) << name << ": " << *written << " covers the dot at " << dot.x1 << ", " << dot.y1;
            // Its white frame, a few pixels round the text, covers no dot either.
            const auto frame = std::find_if(surface.rectangles.begin(), surface.rectangles.end(), [&](const auto& box) {
                // b lies at most 5 pixels outward from a, so the frame encloses the text with a
                // margin of no more than 5 on each side.
                const auto near = [](int a, int b) { return a <= b && b - a <= 5; };
                return near(box.x1, text.x1) && near(box.y1, text.y1) && near(text.x2, box.x2) && near(text.y2, box.y2);
            });
            ASSERT_NE(frame, surface.rectangles.end()) << name << ": " << *written;
            for (const RecordingSurface::Box& dot : surface.ellipses)
                EXPECT_FALSE(frame->meets(dot)) << name << ": the frame of " << *written << " covers a dot";
        }
    }
}

TEST(MapView, ZoomKeepsThePointUnderThePointerAndPanMoves)
{
    const StateNet net({8, 5, 3});
    MapView view = MapView::fitting(net, Width, Height);
    // The cell under pixel 300, 200 before zooming.
    const Cell before = view.cellAt(300, 200);
    view.zoomAround(300, 200, 3.0, net);
    EXPECT_EQ(view.cellAt(300, 200), before);
    // A huge factor is clamped, so the scale stops at 80 pixels per cell.
    view.zoomAround(300, 200, 1e6, net);
    EXPECT_EQ(view.scale, 80) << "cells stop growing";
    const MapView kept = view;
    // Panning by 80 right and 160 up moves what lay under 300, 200 to 380, 40.
    view.panBy(80, -160);
    EXPECT_EQ(view.cellAt(380, 40), kept.cellAt(300, 200));
}

// A refusal drawn instead of the map stays whole inside any canvas the window may have.
TEST(MapMessage, IsBrokenIntoLinesThatFitTheCanvas)
{
    // A 4000-litre box is refused, and the returned reason is the text to be wrapped.
    const std::optional<std::string> refusal = StateMap::problem({{4000, 3999, 3998}, {4000, 0, 0}, std::nullopt, {}});
    ASSERT_TRUE(refusal.has_value());
    struct Case {
        std::string text;
        int width;
        std::size_t lines;
    };
    // 60 bytes are 420 pixels wide, more than the 300-pixel canvas, so this word must stand on a
    // line of its own.
    const std::string longWord(60, 'x');
    // A line count of 0 means only the lower bound below is checked.
    const Case cases[] = {
        {*refusal, 2000, 1},
        {*refusal, 300, 0},  // 0: as many as it takes
        {*refusal, 160, 0},
        {"a " + longWord + " b", 300, 3},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        paintMapMessage(surface, c.text, c.width, 400);
        if (c.lines != 0) {
            EXPECT_EQ(surface.texts.size(), c.lines) << c.width;
        }
        // There must be more lines than the text's width divided by the canvas width: 700 pixels
        // over a 300 canvas need more than 2.
        EXPECT_GT(surface.texts.size(), c.text.size() * 7 / static_cast<std::size_t>(c.width)) << c.width;
        std::string joined;
        for (std::size_t i = 0; i < surface.texts.size(); ++i) {
            const std::string& line = surface.texts[i];
            // Joining the lines with single spaces must give back the text, so breaks fall only at
            // spaces and no word is lost.
            joined += (i ? " " : "") + line;
            const auto [x, y] = surface.textCorners[i];
            EXPECT_GE(x, 0) << line;
            // The long word cannot fit at any break, so only its left edge is checked.
            if (line != longWord) {
                EXPECT_LE(x + surface.textWidth(line), c.width) << line;
            }
            EXPECT_GE(y, 0);
            // 12 is the recorded text height, and 400 is the canvas height passed above.
            EXPECT_LE(y + 12, 400);
        }
        EXPECT_EQ(joined, c.text) << "no word lost";
    }
}

} // namespace
} // namespace litrion
