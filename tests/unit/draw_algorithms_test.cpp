// The pure drawing algorithms on a small canvas: ellipse walk, arcs, polygon fill, seed fill
// and the DRAW turtle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "devices/draw_curves.h"
#include "devices/draw_fill.h"
#include "devices/draw_turtle.h"

namespace {

// Runs the drawing algorithms against an in-memory canvas and checks the pixels or the recorded
// lines. The algorithms reach it through callbacks: the DrawOps functions for ellipses, arcs and
// the turtle, span for both fills. These find their target in the global canvas pointer, which
// SetUp aims at the fixture's own canvas before each test. The outside counter rises for plots off
// the canvas and for pixels a span paints twice, so a zero after a fill means that no pixel was
// painted again in the same colour.
constexpr int W = 64, H = 48;

struct Line {
    int32_t x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};

// What the algorithms drew: pixels of a canvas (unclipped ones are only counted), lines and
// colours in the order they came.
struct Canvas {
    int32_t px[H][W] = {};
    int32_t colour = 1;
    long outside = 0;
    std::vector<Line> lines;
    std::vector<int32_t> colours;
    void set(int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= W || y >= H) {
            ++outside;
            return;
        }
        px[y][x] = colour;
    }
    int count(int32_t c) const {
        int n = 0;
        for (auto& row : px)
            for (int32_t v : row) n += v == c;
        return n;
    }
};
// The DrawOps callbacks take no context argument, so the target has to be global and set before an
// algorithm runs.
Canvas* canvas;

void plot(int32_t x, int32_t y) { canvas->set(x, y); }
void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas->lines.push_back({x1, y1, x2, y2});
    // Only horizontal lines shorter than 256 are painted, enough for the rows of a filled ellipse;
    // others are just recorded. The limit keeps a turtle line to INT32_MAX from looping over two
    // billion pixels, and the 64-bit difference cannot overflow.
    if (y1 == y2 && std::abs(int64_t{x2} - x1) < 4 * W)
        for (int64_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x) canvas->set(x, y1);
}
int32_t pixel(int32_t x, int32_t y) { return canvas->px[y][x]; }
void colour(int32_t c) { canvas->colours.push_back(c); }
constexpr DrawOps OPS = {plot, line, pixel, colour};

// There is no bounds check here: the fills must clip x1, x2 and y to the canvas before they call
// it.
void span(void*, int32_t x1, int32_t x2, int32_t y) {
    for (int32_t x = x1; x <= x2; ++x) {
        if (canvas->px[y][x] == canvas->colour) ++canvas->outside;  // painted twice
        canvas->px[y][x] = canvas->colour;
    }
}

class DrawTest : public ::testing::Test {
protected:
    Canvas c;
    void SetUp() override { canvas = &c; }
};

using Pixels = std::set<std::pair<int, int>>;
Pixels painted(const Canvas& c, int32_t colour) {
    Pixels p;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (c.px[y][x] == colour) p.insert({x, y});
    return p;
}

// Ellipse walk

TEST_F(DrawTest, RadiusZeroIsOnePoint) {
    draw_ellipse(20, 20, 0, 0, false, OPS);
    EXPECT_EQ(painted(c, 1), (Pixels{{20, 20}}));
}

TEST_F(DrawTest, AspectHalvesTheVerticalRadius) {
    int64_t rx, ry;
    draw_ellipse_radii(20, 0.5, &rx, &ry);
    EXPECT_EQ(rx, 20);
    EXPECT_EQ(ry, 10);
    draw_ellipse(30, 20, rx, ry, false, OPS);
    // The four extreme points: 30 - 20 and 30 + 20 across, 20 - 10 and 20 + 10 down. Row 9,
    // checked below, is one above the top.
    for (auto p : {std::pair{10, 20}, {50, 20}, {30, 10}, {30, 30}}) EXPECT_EQ(c.px[p.second][p.first], 1);
    EXPECT_EQ(c.px[20][30], 0);
    EXPECT_EQ(c.px[9][30], 0);
}

TEST_F(DrawTest, CircleOutlineIsClosedAndNearTheRadius) {
    draw_ellipse(30, 24, 15, 15, false, OPS);
    const Pixels p = painted(c, 1);
    for (auto [x, y] : p) {
        const double d = std::hypot(x - 30, y - 24);
        EXPECT_NEAR(d, 15, 0.75) << x << "," << y;
        // The centre is (30, 24), so the mirror of x is 60 - x and that of y is 48 - y.
        EXPECT_TRUE(p.count({60 - x, y}) && p.count({x, 48 - y}));  // both mirror images
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
        // With fewer than two of the eight neighbours painted, a pixel would be a loose end and
        // the outline open.
        EXPECT_GE(neighbours, 2) << x << "," << y;
    }
}

TEST_F(DrawTest, FilledCircleCoversItsInside) {
    draw_ellipse(30, 24, 12, 12, true, OPS);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double d = std::hypot(x - 30, y - 24);
            // Pixels between 11 and 13 from the centre may go either way through rounding, so they
            // are not judged.
            if (d < 11 || d > 13) {
                EXPECT_EQ(c.px[y][x], d < 11 ? 1 : 0) << x << "," << y;
            }
        }
}

TEST_F(DrawTest, HugeRadiiAreCappedAndNegativeOnesDrawNothing) {
    int64_t rx, ry;
    draw_ellipse_radii(INT32_MAX, 1e300, &rx, &ry);
    EXPECT_EQ(rx, DRAW_RADIUS_MAX);
    EXPECT_EQ(ry, DRAW_RADIUS_MAX);
    draw_ellipse_radii(5, NAN, &rx, &ry);
    EXPECT_EQ(ry, 0);
    long points = 0;
    draw_ellipse_walk(DRAW_RADIUS_MAX, DRAW_RADIUS_MAX, [](void* n, int64_t, int64_t) { ++*static_cast<long*>(n); },
                      &points);
    // The bound is linear in the radius, so even the largest allowed ellipse ends after a limited
    // number of steps.
    EXPECT_LE(points, 2 * DRAW_RADIUS_MAX + 2);
    draw_ellipse(30, 24, -5, -5, false, OPS);
    EXPECT_EQ(c.count(1), 0);
}

// Arcs

TEST_F(DrawTest, ArcRunsFromStartToEndInRadiusSegments) {
    // The argument before OPS caps the number of segments; a quarter turn at radius 10 needs ten,
    // far below 1000.
    draw_arc(0, 0, 10, 0, M_PI / 2, 1.0, 1000, OPS);
    ASSERT_EQ(c.lines.size(), 10u);
    EXPECT_EQ(c.lines.front().x1, 10);
    EXPECT_EQ(c.lines.front().y1, 0);
    EXPECT_EQ(c.lines.back().x2, 0);
    EXPECT_EQ(c.lines.back().y2, 10);
    for (size_t i = 1; i < c.lines.size(); ++i) {
        EXPECT_EQ(c.lines[i].x1, c.lines[i - 1].x2);
        EXPECT_EQ(c.lines[i].y1, c.lines[i - 1].y2);
    }
}

TEST_F(DrawTest, ArcEndBeforeStartGoesRoundOnce) {
    draw_arc(0, 0, 100, 3, 1, 1.0, 1000, OPS);
    // An end before the start gets a full turn added, so the arc runs from 3 to 1 + 2 pi.
    // Coordinates are truncated: the last point is (54, 84), from 54.03 and 84.14.
    EXPECT_EQ(c.lines.back().x2, static_cast<int32_t>(100 * std::cos(1 + 2 * M_PI)));
    EXPECT_EQ(c.lines.back().y2, static_cast<int32_t>(100 * std::sin(1 + 2 * M_PI)));
    c.lines.clear();
    draw_arc(0, 0, 0, 0, 1, 1.0, 1000, OPS);  // radius below 1 is drawn with 1
    ASSERT_EQ(c.lines.size(), 1u);
    // At angle 1 the end is (0.54, 0.84), which truncates to 0, 0.
    EXPECT_EQ(c.lines[0], (Line{1, 0, 0, 0}));
}

TEST_F(DrawTest, HostileArcsStayShort) {
    draw_arc(0, 0, 50, NAN, 1, 1.0, 100, OPS);
    draw_arc(0, 0, 50, 0, INFINITY, 1.0, 100, OPS);
    draw_arc(0, 0, 50, 0, 1, NAN, 100, OPS);
    EXPECT_TRUE(c.lines.empty());
    // Unlike NaN and infinity, huge finite values do draw, but stop at the cap of 100 segments.
    draw_arc(0, 0, INT32_MAX, 1e300, -1e300, 1e300, 100, OPS);
    EXPECT_EQ(c.lines.size(), 100u);
    c.lines.clear();
    draw_arc(2000000000, -2000000000, 2000000000, 0, 1, 1.0, 7, OPS);
    EXPECT_EQ(c.lines.size(), 7u);
}

// Polygon fill

void fill(const std::vector<DrawPoint64>& p, DrawRect clip = {0, 0, W - 1, H - 1}) {
    draw_polygon_fill(p.data(), static_cast<int32_t>(p.size()), clip, span, nullptr);
}

TEST_F(DrawTest, TriangleLeavesOutRightColumnAndBottomRow) {
    // Row y covers x from 0 to 9 - y, so the rows hold 10, 9 and so on down to 1 pixels, 55 in
    // all, and row 10 is empty.
    fill({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_EQ(c.count(1), 55);
    EXPECT_EQ(c.px[0][9], 1);
    EXPECT_EQ(c.px[0][10], 0);
    EXPECT_EQ(c.px[9][0], 1);
    EXPECT_EQ(c.px[10][0], 0);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(DrawTest, SquareFillsItsHalfOpenArea) {
    fill({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    Pixels want;
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) want.insert({x, y});
    EXPECT_EQ(painted(c, 1), want);
}

TEST_F(DrawTest, MeetingSpanEndsDrawNothing) {
    fill({{20, 5}, {30, 15}, {10, 15}});
    for (int x = 0; x < W; ++x) EXPECT_EQ(c.px[5][x], 0);  // the apex row: both ends at 20
    // One row below the apex the edges are at 19 and 21, so the half-open span paints 19 and 20.
    EXPECT_EQ(c.px[6][20], 1);
    fill({{0, 0}, {9, 9}});
    fill({{0, 0}, {9, 9}, {0, 0}});
    EXPECT_EQ(c.outside, 0);
}

TEST_F(DrawTest, StarCentreStaysEmptyByTheEvenOddRule) {
    std::vector<DrawPoint64> star;
    for (int k = 0; k < 5; ++k) {
        // Steps of two fifths of a turn visit every second point, so the edges cross and wind
        // twice around the centre, which the even-odd rule leaves empty.
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star.push_back({static_cast<int64_t>(32 + 20 * std::cos(a)), static_cast<int64_t>(24 + 20 * std::sin(a))});
    }
    fill(star);
    EXPECT_EQ(c.px[24][32], 0);
    EXPECT_EQ(c.px[8][32], 1);   // the top point
    EXPECT_EQ(c.px[18][16], 1);  // the left point
}

TEST_F(DrawTest, ClippedRowsMatchTheFullFill) {
    const std::vector<DrawPoint64> shapes[] = {
        {{3, -40}, {60, 5}, {41, 47}, {-9, 30}},
        {{-700, -3}, {63, 40}, {20, 47}},
        {{5, 0}, {6, 47}, {50, 1}, {55, 44}},
    };
    for (const auto& s : shapes) {
        Canvas full, clipped;
        canvas = &full;
        fill(s);
        canvas = &clipped;
        // The clip edges are inclusive. Leaving out rows above 13 must not shift an edge, so
        // inside the window each pixel has to equal the unclipped fill.
        fill(s, {7, 13, 50, 40});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= 7 && x <= 50 && y >= 13 && y <= 40;
                ASSERT_EQ(clipped.px[y][x], inside ? full.px[y][x] : 0) << x << "," << y;
            }
    }
}

TEST_F(DrawTest, FarVerticesFillOnlyTheClipArea) {
    fill({{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}});
    EXPECT_EQ(c.count(1), W * H);
    EXPECT_EQ(c.outside, 0);
}

// Seed fill

void paint(int64_t x, int64_t y, PaintMode mode, int32_t fill_colour, int32_t border,
           int32_t (*read)(void*, int32_t, int32_t)) {
    // A span carries no colour and paints canvas->colour, so it must match the fill colour before
    // draw_paint starts.
    canvas->colour = fill_colour;
    draw_paint({{0, 0, W - 1, H - 1}, x, y, mode, fill_colour, border, read, span, nullptr});
}
int32_t read_canvas(void*, int32_t x, int32_t y) { return canvas->px[y][x]; }

void ring(Canvas& c, int32_t colour) {
    for (int x = 10; x <= 30; ++x) c.px[10][x] = c.px[30][x] = colour;
    for (int y = 10; y <= 30; ++y) c.px[y][10] = c.px[y][30] = colour;
}

TEST_F(DrawTest, PaintUntilBorderFillsTheInside) {
    ring(c, 2);
    c.px[20][20] = 5;  // another colour inside is painted over
    paint(15, 15, PaintMode::Until, 4, 2, read_canvas);
    // The ring runs from 10 to 30 and encloses 11 to 29 in both directions, hence 19 * 19.
    EXPECT_EQ(c.count(4), 19 * 19);
    EXPECT_EQ(c.px[20][20], 4);
    EXPECT_EQ(c.px[5][5], 0);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(DrawTest, PaintWhileFillsTheSeedColourOutside) {
    ring(c, 2);
    paint(0, 0, PaintMode::While, 3, 0, read_canvas);
    EXPECT_EQ(c.count(3), W * H - 21 * 21);
    EXPECT_EQ(c.px[20][20], 0);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(DrawTest, PaintDoesNothingOnFillOrBorderColourOrOutside) {
    ring(c, 2);
    paint(10, 10, PaintMode::While, 2, 0, read_canvas);
    paint(10, 10, PaintMode::Until, 4, 2, read_canvas);
    // 65546 is 65536 + 10: cut to 16 bits it would land on the ring at 10, 10 and paint it.
    paint(65546, 10, PaintMode::While, 4, 0, read_canvas);
    paint(-1, 10, PaintMode::While, 4, 0, read_canvas);
    EXPECT_EQ(c.count(4), 0);
}

TEST_F(DrawTest, PaintEndsWhenTheFillReadsBackDifferently) {
    // A screen whose every pixel reads 7 whatever was drawn: each pixel is still painted once.
    paint(5, 5, PaintMode::While, 3, 0, [](void*, int32_t, int32_t) { return 7; });
    EXPECT_EQ(c.count(3), W * H);
    EXPECT_EQ(c.outside, 0);
    // The new colour 9 keeps the pixels left at 3 from counting as painted twice; border 2 is
    // never read, so the whole canvas fills.
    paint(5, 5, PaintMode::Until, 9, 2, [](void*, int32_t, int32_t) { return 7; });
    EXPECT_EQ(c.count(9), W * H);
    EXPECT_EQ(c.outside, 0);
}

// The DRAW turtle

struct TurtleCase {
    const char* commands;
    std::vector<Line> lines;
    int32_t x, y;  // the pen afterwards, from (0, 20)
};

class TurtleTest : public DrawTest, public ::testing::WithParamInterface<TurtleCase> {};

TEST_P(TurtleTest, DrawsAndMovesThePen) {
    int32_t x = 0, y = 20;
    const TurtleResult r = draw_turtle(GetParam().commands, &x, &y, OPS);
    EXPECT_EQ(r.stop, TurtleStop::End);
    EXPECT_EQ(c.lines, GetParam().lines);
    EXPECT_EQ(x, GetParam().x);
    EXPECT_EQ(y, GetParam().y);
}

// B and N stay on for the rest of the string: BU1U1 draws nothing and ends at 18, and in NU10R5
// the pen returns after R5 too. B after N cancels the return, so NBU10 ends at 10, while BNU10
// neither draws nor moves. A sign on the first number of M makes both relative: M-3,2 goes from
// 0,20 to -3,22. A missing length counts as 0, a negative one reverses the direction, and a too
// long one is clamped to INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Commands, TurtleTest,
    ::testing::Values(TurtleCase{"U10R10", {{0, 20, 0, 10}, {0, 10, 10, 10}}, 10, 10},
                      TurtleCase{"d5l3", {{0, 20, 0, 25}, {0, 25, -3, 25}}, -3, 25},
                      TurtleCase{"E2F2G2H2", {{0, 20, 2, 18}, {2, 18, 4, 20}, {4, 20, 2, 22}, {2, 22, 0, 20}}, 0, 20},
                      TurtleCase{"BU10R10", {}, 10, 10},
                      TurtleCase{"NU10R5", {{0, 20, 0, 10}, {0, 20, 5, 20}}, 0, 20},
                      TurtleCase{"BNU10", {}, 0, 20},
                      TurtleCase{"NBU10", {}, 0, 10},
                      TurtleCase{"BU1U1", {}, 0, 18},
                      TurtleCase{"M5,5", {{0, 20, 5, 5}}, 5, 5},
                      TurtleCase{"M+3,-2", {{0, 20, 3, 18}}, 3, 18},
                      TurtleCase{"M-3,2", {{0, 20, -3, 22}}, -3, 22},
                      TurtleCase{"U-4R", {{0, 20, 0, 24}, {0, 24, 0, 24}}, 0, 24},
                      TurtleCase{"R99999999999999999999L1", {{0, 20, INT32_MAX, 20}, {INT32_MAX, 20, INT32_MAX - 1, 20}},
                                 INT32_MAX - 1, 20},
                      TurtleCase{"", {}, 0, 20}));

TEST_F(DrawTest, TurtleColourAndErrors) {
    int32_t x = 0, y = 0;
    TurtleResult r = draw_turtle("C4R1c12", &x, &y, OPS);
    EXPECT_TRUE(r.colour_changed);
    EXPECT_EQ(c.colours, (std::vector<int32_t>{4, 12}));
    // The pen carries on from x = 1, left by the first string. R1 takes effect before the space
    // stops the run, so x is 2 and U1 is not reached.
    r = draw_turtle("R1 U1", &x, &y, OPS);
    EXPECT_EQ(r.stop, TurtleStop::Unsupported);
    EXPECT_EQ(r.bad, ' ');
    EXPECT_EQ(x, 2);
    r = draw_turtle("M5", &x, &y, OPS);
    EXPECT_EQ(r.stop, TurtleStop::MissingComma);
    r = draw_turtle("Q", &x, &y, OPS);
    EXPECT_EQ(r.bad, 'Q');
}

}  // namespace
