// The world-to-screen mapping, line clipping, colour numbers and the viewport rules, on a
// screen of a chosen size without a driver; typed window text as font codes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/graph_window.h"
#include "runtime_capture.h"

namespace {

// Checks the arithmetic between program coordinates and pixels, then typed text and pen queries,
// by calling the functions directly and reading the global state they change. The mapping tests
// set a screen size in device_state and reset graph_window from it, after which viewport and world
// calls alter what graph_to_screen, graph_clip and graph_inside use. Setting a viewport also
// resets the world, so a test that needs both sets the viewport first. The 32-bit limits serve as
// inputs wherever a difference or product could overflow.
constexpr int32_t I32_MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t I32_MIN = std::numeric_limits<int32_t>::min();

// Each test changes the global device_state, so the fixture keeps a copy and puts it back for the
// tests that follow.
class GraphWindowTest : public RuntimeCapture {
protected:
    // The size must be stored before the reset, because the viewport and world are derived from
    // it.
    void screen(int32_t w, int32_t h) {
        device_state.width = w;
        device_state.height = h;
        graph_window_reset();
    }
    void SetUp() override {
        RuntimeCapture::SetUp();
        saved_ = device_state;
        screen(640, 480);
    }
    void TearDown() override {
        device_state = saved_;
        RuntimeCapture::TearDown();
    }

private:
    DeviceState saved_;
};

TEST(GraphCoord, RealsSaturateAndNanIsZero) {
    EXPECT_EQ(graph_coord(3.9), 3);
    EXPECT_EQ(graph_coord(-3.9), -3);
    EXPECT_EQ(graph_coord(std::nan("")), 0);
    EXPECT_EQ(graph_coord(1e300), I32_MAX);
    EXPECT_EQ(graph_coord(-1e300), I32_MIN);
    // This value is above the largest 32-bit integer, yet truncates to exactly that integer, so it
    // sits on the edge between truncating and saturating.
    EXPECT_EQ(graph_coord(2147483647.5), I32_MAX);
}

TEST(GraphColour, PaletteAndRgbNumbersRoundTrip) {
    EXPECT_EQ(colour_rgb(0), 0x000000u);
    EXPECT_EQ(colour_rgb(6), 0xAA5500u);
    EXPECT_EQ(colour_rgb(15), 0xFFFFFFu);
    for (int32_t c = 0; c < PALETTE_SIZE; c++) EXPECT_EQ(colour_number(colour_rgb(c)), c);
    for (int32_t c : {-1, -0x102030, -COLOUR_RGB_MAX + 1}) EXPECT_EQ(colour_number(colour_rgb(c)), c);
    EXPECT_EQ(colour_number(0xFF5555), 12);  // an RGB number equal to a palette colour reads as its index
    EXPECT_EQ(colour_number(0xFFFFFF), 15);
    // I32_MIN has no positive counterpart in 32 bits, so a validity check that simply negated the
    // number would overflow.
    for (int32_t c : {16, 1000, -COLOUR_RGB_MAX - 1, I32_MIN}) EXPECT_FALSE(colour_valid(c)) << c;
    for (int32_t c : {0, 15, -1, -COLOUR_RGB_MAX}) EXPECT_TRUE(colour_valid(c)) << c;
}

// The y axis is flipped: world y 100 is screen row 0. At the start the world spans the full 640 by
// 480, so its far corner lands one pixel outside. An explicit full-screen viewport spans 639 by
// 479 instead, which brings the corner onto the last pixel and the middle to 50 * 639 / 100 = 319.
TEST_F(GraphWindowTest, WorldMappingOfWindowAtStartAndAfterView) {
    device_set_world(0, 0, 100, 100);
    struct {
        int32_t x, y, sx, sy;
    } start[] = {{0, 100, 0, 0}, {50, 50, 320, 240}, {100, 0, 640, 480}};
    for (auto c : start) {
        GraphPoint p = graph_to_screen(c.x, c.y);
        EXPECT_EQ(p.x, c.sx);
        EXPECT_EQ(p.y, c.sy);
    }
    EXPECT_FALSE(graph_inside(graph_to_screen(100, 0)));
    device_set_viewport(0, 0, 0, 0);
    // The viewport call has reset the world, so the same world must be set again before mapping.
    device_set_world(0, 0, 100, 100);
    GraphPoint mid = graph_to_screen(50, 50), corner = graph_to_screen(100, 0);
    EXPECT_EQ(mid.x, 319);
    EXPECT_EQ(mid.y, 239);
    EXPECT_EQ(corner.x, 639);
    EXPECT_EQ(corner.y, 479);
}

// With a world 10 wide on 640 pixels each unit is 64 pixels, so the far point leaves the 32-bit
// range and must be held at its limit. In the second world the offsets themselves need more than
// 32 bits, yet the corners must still map exactly.
TEST_F(GraphWindowTest, ExtremeWorldPointsSaturate) {
    device_set_world(-5, -5, 5, 5);
    GraphPoint far = graph_to_screen(I32_MAX, I32_MIN);
    EXPECT_EQ(far.x, I32_MAX);
    EXPECT_EQ(far.y, I32_MAX);  // the y axis points up, so the lowest y is the farthest down
    device_set_world(I32_MIN, I32_MIN, I32_MAX, I32_MAX);
    GraphPoint low = graph_to_screen(I32_MIN, I32_MAX), high = graph_to_screen(I32_MAX, I32_MIN);
    EXPECT_EQ(low.x, 0);
    EXPECT_EQ(low.y, 0);
    EXPECT_EQ(high.x, 640);
    EXPECT_EQ(high.y, 480);
}

// The bounds are inclusive, 0 to 639 and 0 to 479. The line from (-100, 100) to (100, -100) meets
// the screen at the corner (0, 0) alone and is kept as a single point. The last case follows x =
// y, so it leaves at the bottom edge, at (479, 479), before reaching the right one.
TEST_F(GraphWindowTest, ClippingCases) {
    struct {
        GraphPoint a, b;
        bool kept;
        GraphPoint ca, cb;  // the clipped ends (in either order) when kept
    } cases[] = {
        {{10, 10}, {20, 30}, true, {10, 10}, {20, 30}},
        {{-50, 10}, {50, 10}, true, {0, 10}, {50, 10}},
        {{5, -100}, {5, 1000}, true, {5, 0}, {5, 479}},
        {{-10, -10}, {-1, 1000}, false, {}, {}},
        {{700, 10}, {900, 20}, false, {}, {}},
        {{-100, 100}, {100, -100}, true, {0, 0}, {0, 0}},
        {{I32_MIN, 10}, {I32_MAX, 10}, true, {0, 10}, {639, 10}},
        {{I32_MIN, I32_MIN}, {I32_MAX, I32_MAX}, true, {0, 0}, {479, 479}},
    };
    for (auto& c : cases) {
        GraphPoint a = c.a, b = c.b;
        bool kept = graph_clip(&a, &b);
        EXPECT_EQ(kept, c.kept) << c.a.x << "," << c.a.y;
        // A rejected segment has no ends to compare, and a wrong verdict has already been reported
        // above.
        if (!kept || !c.kept) continue;
        bool same = (a.x == c.ca.x && a.y == c.ca.y && b.x == c.cb.x && b.y == c.cb.y) ||
                    (b.x == c.ca.x && b.y == c.ca.y && a.x == c.cb.x && a.y == c.cb.y);
        EXPECT_TRUE(same) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}

// Whatever the ends, a kept segment lies inside the viewport and the loop always ends.
TEST_F(GraphWindowTest, ClippedEndsStayInsideForWildSegments) {
    // The fixed seed repeats the same engine sequence in each run, so a failing index can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(I32_MIN, I32_MAX), near(-2000, 2000);
    device_set_viewport(100, 50, 300, 400);
    for (int i = 0; i < 20000; i++) {
        // Odd rounds take the first end from the whole 32-bit range; every third round does so for
        // the y of the second end. The rest stay near the viewport, where many segments really
        // cross an edge.
        bool wild = i % 2;
        GraphPoint a = {wild ? any(random) : near(random), wild ? any(random) : near(random)};
        GraphPoint b = {near(random), i % 3 ? near(random) : any(random)};
        if (graph_clip(&a, &b)) {
            ASSERT_TRUE(graph_inside(a)) << i;
            ASSERT_TRUE(graph_inside(b)) << i;
        }
    }
}

TEST_F(GraphWindowTest, ViewportRules) {
    // The corners are given in the wrong order on both axes and must come out sorted. Width and
    // height are differences, not pixel counts: 100 - 20 = 80.
    device_set_viewport(100, 300, 20, 250);
    EXPECT_EQ(run_state, 0);
    const GraphRect& v = graph_window.view;
    EXPECT_EQ(v.x1, 20);
    EXPECT_EQ(v.y1, 250);
    EXPECT_EQ(v.x2, 100);
    EXPECT_EQ(v.y2, 300);
    EXPECT_EQ(v.w, 80);
    EXPECT_EQ(v.h, 50);
    EXPECT_EQ(graph_window.world.x1, 20);

    // The last valid column is 639, so 640 is refused with a message and nothing is changed.
    device_set_viewport(0, 0, 640, 10);
    EXPECT_EQ(last_message(), "Viewport out of screen");
    EXPECT_EQ(graph_window.view.x1, 20);  // the old viewport stays
    EXPECT_EQ(graph_window.view.x2, 100);
    // The refused call left its error in run_state; clearing it lets the next check judge the next
    // call alone.
    run_state = 0;

    // Equal x values make an empty viewport, which selects the whole screen and raises no error.
    device_set_viewport(5, 5, 5, 100);
    EXPECT_EQ(run_state, 0);
    EXPECT_EQ(graph_window.view.x2, 639);
    EXPECT_EQ(graph_window.view.w, 639);
    EXPECT_EQ(graph_window.view.h, 479);
}

TEST_F(GraphWindowTest, WorldWindowRules) {
    // A world without width is not an error either: the world takes the viewport's extent.
    device_set_world(0, 0, 0, 10);
    EXPECT_EQ(graph_window.world.w, graph_window.view.w);
    device_set_world(0, 0, 10, 20);
    // The first world corner is the top one, so y1 is the larger y and the height is negative: 0 -
    // 20 = -20.
    EXPECT_EQ(graph_window.world.y1, 20);
    EXPECT_EQ(graph_window.world.h, -20);
    device_set_world(I32_MIN, I32_MIN, I32_MAX, I32_MAX);
    EXPECT_EQ(graph_window.world.w, 4294967295LL);  // the whole span, beyond 32 bits
    EXPECT_EQ(graph_window.world.h, -4294967295LL);
}

// On one pixel the viewport's corners coincide, but its extent must act as 1. The empty world then
// maps points unchanged, and the 3 by 3 world gives 3 * 1 / 3 = 1 across and (0 - 3) * 1 / -3 = 1
// down.
TEST_F(GraphWindowTest, TinyScreensNeverDivideByZero) {
    screen(1, 1);
    device_set_viewport(0, 0, 0, 0);
    device_set_world(0, 0, 0, 0);
    GraphPoint p = graph_to_screen(I32_MAX, I32_MIN);
    EXPECT_EQ(p.x, I32_MAX);
    EXPECT_EQ(p.y, I32_MIN);
    device_set_world(0, 0, 3, 3);
    p = graph_to_screen(3, 0);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(run_state, 0);
}

}  // namespace

namespace {

// The euro case is written as two literals because a hex escape takes in all hex digits that
// follow, and b is one.
TEST(GraphKeys, TypedTextBecomesFontCodes) {
    struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"abc", "abc"},
        {"\xc3\xa9", "\x82"},                    // e acute
        {"a\xe2\x82\xac" "b", "ab"},             // the euro sign has no code
        {"\xe2\x95\x94\xe2\x96\x88", "\xc9\xdb"},  // box corner, full block
        {"\xff" "x\xc3", "x"},                   // malformed sequences are dropped
        {"\xce\xb1\xc2\xb0", "\xe0\xf8"},        // alpha, degree
        {"\t\x7f", ""},                          // control characters come as keys, not text
    };
    for (auto& c : cases) {
        uint8_t out[32];
        int n = graph_text_bytes(c.text, out, sizeof out);
        // The string is built from the returned length, so the output needs no terminator.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << c.text;
    }
    uint8_t two[2];
    // The output size is a hard limit: text beyond it is cut off.
    EXPECT_EQ(graph_text_bytes("abcd", two, 2), 2);
}

}  // namespace

namespace {

// The pen state lives in the global graph, so it is cleared on both sides of each test.
class PenTest : public ::testing::Test {
protected:
    void SetUp() override { graph.pen = {}; }
    void TearDown() override { graph.pen = {}; }
};

TEST_F(PenTest, DisabledPenAnswersZero) {
    pen_motion(30, 40, true);
    for (int code = 0; code < 15; code++) EXPECT_EQ(pen_answer(code), 0) << code;
    graph.pen.enabled = true;
    EXPECT_EQ(pen_answer(10), 30);  // the events were kept meanwhile
}

// Buttons are the bits 1, 2 and 4, answered by codes 12, 13 and 14. During a drag codes 1 and 2
// keep the point of the press while 10 and 11 follow the motion. Moving without a button raises no
// event.
TEST_F(PenTest, PressDragAndRelease) {
    graph.pen.enabled = true;
    pen_motion(5, 6, false);
    EXPECT_EQ(pen_answer(0), 0);
    EXPECT_EQ(pen_answer(10), 5);
    EXPECT_EQ(pen_answer(11), 6);
    pen_button(1, true, 10, 20);
    pen_motion(15, 25, true);
    EXPECT_EQ(pen_answer(0), 1);
    EXPECT_EQ(pen_answer(0), 0);  // every query clears the new-event flag
    struct {
        int code, value;
    } held[] = {{1, 10}, {2, 20}, {4, 15}, {5, 25}, {10, 15}, {11, 25}, {12, 1}, {13, 0}, {14, 0}, {3, 0}, {99, 0}};
    for (auto h : held) EXPECT_EQ(pen_answer(h.code), h.value) << h.code;
    pen_button(2, true, 16, 26);
    pen_button(4, true, 16, 26);
    EXPECT_EQ(pen_answer(13), 1);
    EXPECT_EQ(pen_answer(14), 1);
    // Releasing two buttons must leave the third one held.
    pen_button(1, false, 17, 27);
    pen_button(2, false, 17, 27);
    EXPECT_EQ(pen_answer(12), 0);
    EXPECT_EQ(pen_answer(13), 0);
    EXPECT_EQ(pen_answer(14), 1);
    pen_button(1, true, 40, 50);  // a new press moves the down point
    EXPECT_EQ(pen_answer(1), 40);
    EXPECT_EQ(pen_answer(2), 50);
}

}  // namespace
