// The viewport, the world window and the clipped drawing operations of the device layer.
#include "devices/graph_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "devices/device_state.h"
#include "devices/term.h"
#include "runtime/process.h"
#include "runtime/errors.h"

// Maps world coordinates to the screen, cuts the result to the viewport and hands what is left to
// the driver in device_state, which must be set before anything is drawn. The device_ drawing
// calls go through graph_to_screen and then graph_inside or the clipping, while the screen_ calls
// pass their coordinates straight on. Setting a viewport also resets the world window, so a world
// window has to be set after it. Colour changes go to the driver on the graphics screen and to the
// terminal on the text screen.
GraphWindow graph_window;

namespace {

// Bounds the loop in graph_clip_to; a segment still not settled after this many cuts is treated as
// invisible.
constexpr int CLIP_STEPS = 8;

// The standard 16-colour palette as 0xRRGGBB.
constexpr uint32_t palette[PALETTE_SIZE] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};  // each step puts one end on a boundary; more means a lost cause

const DeviceDriver* drv() { return device_state.driver; }

// Clamping instead of wrapping keeps a far-off point on its own side of the viewport, so outcode
// still classifies it correctly.
int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

GraphRect rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t w, int64_t h) {
    return {x1, y1, x2, y2, w, h};
}

// base + (v - from) * size / span, truncating toward zero as the integer mapping is defined.
// The distance is below 2^33 and the viewport size below 2^14, so 64 bits hold the product.
int64_t map_axis64(int32_t v, int32_t from, int64_t span, int32_t base, int64_t size) {
    // A zero span, as in the zeroed window before graph_window_reset, would otherwise divide by
    // zero.
    if (span == 0) return base;
    int64_t d = static_cast<int64_t>(v) - from;
    return base + d * size / span;
}

int32_t map_axis(int32_t v, int32_t from, int64_t span, int32_t base, int64_t size) {
    return saturate(map_axis64(v, from, span, base, size));
}

// Bits 1, 2, 4 and 8 mean left of, above, right of and below the rectangle. Points on the edges
// count as inside, and a point beyond a corner has two bits, such as 3 for top left.
int outcode(GraphPoint p, const GraphRect& v) {
    int code = 0;
    if (p.x < v.x1) code |= 1;
    if (p.y < v.y1) code |= 2;
    if (p.x > v.x2) code |= 4;
    if (p.y > v.y2) code |= 8;
    return code;
}

// a + (b_end - a) * (bound - c) / (c_end - c) with 128-bit products.
int32_t cut(int32_t a, int32_t a_end, int32_t bound, int32_t c, int32_t c_end) {
    // Each difference can need 33 bits, so the product can overflow 64. The caller must make sure
    // c and c_end differ. With a = 0, a_end = 100, c = -50, c_end = 150 and bound = 0 the result
    // is 0 + 100 * 50 / 200 = 25.
    __int128 num = static_cast<__int128>(static_cast<int64_t>(a_end) - a) * (static_cast<int64_t>(bound) - c);
    __int128 r = a + num / (static_cast<int64_t>(c_end) - c);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

void draw_segment(GraphPoint a, GraphPoint b) {
    if (a.x == b.x && a.y == b.y && device_state.graphics)
        drv()->plot(a.x, a.y);
    else
        drv()->line(a.x, a.y, b.x, b.y);
}

// A filled box that reaches outside the viewport (whose corners are kept sorted): only its
// screen rows inside are filled.
void fill_clipped(GraphPoint a, GraphPoint b) {
    const GraphRect& v = graph_window.view;
    int32_t x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
    int32_t y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    x1 = std::max(x1, v.x1);
    x2 = std::min(x2, v.x2);
    y1 = std::max(y1, v.y1);
    y2 = std::min(y2, v.y2);
    // A box wholly beside the viewport ends with crossed bounds: columns 700..800 against a right
    // edge of 639 give x1 = 700 and x2 = 639.
    if (x1 > x2 || y1 > y2) return;
    drv()->box(x1, y1, x2, y2, 1);
}

}  // namespace

bool colour_valid(int32_t colour) { return (colour >= 0 && colour < PALETTE_SIZE) || (colour < 0 && colour >= -COLOUR_RGB_MAX); }

uint32_t colour_rgb(int32_t colour) {
    if (colour >= 0 && colour < PALETTE_SIZE) return palette[colour];
    return colour < 0 && colour >= -COLOUR_RGB_MAX ? static_cast<uint32_t>(-colour) : 0;
}

int32_t colour_number(uint32_t rgb) {
    rgb &= COLOUR_RGB_MAX;
    for (int32_t i = 0; i < PALETTE_SIZE; i++)
        if (palette[i] == rgb) return i;
    // Black has already matched index 0, so this is below zero and cannot be mistaken for an
    // index. 0x0000FF gives -255, which colour_rgb turns back into 0x0000FF.
    return -static_cast<int32_t>(rgb);
}

int32_t graph_coord(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

void graph_window_reset() {
    int32_t w = device_state.width, h = device_state.height;
    graph_window.view = rect(0, 0, w - 1, h - 1, w, h);
    graph_window.world = graph_window.view;
}

GraphPoint graph_to_screen(int32_t x, int32_t y) {
    const GraphRect& v = graph_window.view;
    const GraphRect& w = graph_window.world;
    return {map_axis(x, w.x1, w.w, v.x1, v.w), map_axis(y, w.y1, w.h, v.y1, v.h)};
}

void graph_to_screen64(int32_t x, int32_t y, int64_t* sx, int64_t* sy) {
    const GraphRect& v = graph_window.view;
    const GraphRect& w = graph_window.world;
    *sx = map_axis64(x, w.x1, w.w, v.x1, v.w);
    *sy = map_axis64(y, w.y1, w.h, v.y1, v.h);
}

bool graph_inside(GraphPoint p) { return outcode(p, graph_window.view) == 0; }

bool graph_clip(GraphPoint* a, GraphPoint* b) { return graph_clip_to(a, b, graph_window.view); }

// Both points are changed in place and may come back swapped, so callers must not rely on their
// order, nor on their values after false.
bool graph_clip_to(GraphPoint* a, GraphPoint* b, const GraphRect& v) {
    for (int step = 0;; step++) {
        int ca = outcode(*a, v), cb = outcode(*b, v);
        if ((ca | cb) == 0) return true;
        // A shared bit means both ends lie beyond the same edge, so no part of the segment can be
        // visible.
        if ((ca & cb) || step == CLIP_STEPS) return false;
        if (ca == 0) {
            std::swap(*a, *b);
            std::swap(ca, cb);
        }
        // A vertical segment has no x distance to divide by. Its x must be in range here, since
        // otherwise both ends would have shared a bit.
        if (a->x == b->x) {
            a->y = ca & 2 ? v.y1 : v.y2;
        } else if (ca & 5) {
            int32_t xb = ca & 1 ? v.x1 : v.x2;
            // For a viewport starting at 0, the segment (-100, 0) to (100, 200) gives y = 0 + 200
            // * 100 / 200 = 100, so a moves to (0, 100). y is computed first because it needs the
            // old a->x.
            a->y = cut(a->y, b->y, xb, a->x, b->x);
            a->x = xb;
        } else {
            int32_t yb = ca & 2 ? v.y1 : v.y2;
            a->x = cut(a->x, b->x, yb, a->y, b->y);
            a->y = yb;
        }
    }
}

void device_set_colour(int32_t colour) {
    if (device_state.graphics) {
        if (!colour_valid(colour)) return;
        device_state.fg = colour;
        drv()->set_colour(colour);
        return;
    }
    if (colour >= 0 && colour < PALETTE_SIZE) term_set_colours(colour, -1);
}

int32_t device_colour() { return device_state.graphics ? device_state.fg : term.fg; }

int32_t device_background() { return device_state.graphics ? device_state.bg : term.bg; }

void device_plot(int32_t x, int32_t y) {
    GraphPoint p = graph_to_screen(x, y);
    if (graph_inside(p)) drv()->plot(p.x, p.y);
}

int32_t device_pixel(int32_t x, int32_t y) {
    GraphPoint p = graph_to_screen(x, y);
    return graph_inside(p) ? drv()->pixel(p.x, p.y) : 0;
}

void device_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    GraphPoint a = graph_to_screen(x1, y1), b = graph_to_screen(x2, y2);
    if (graph_clip(&a, &b)) draw_segment(a, b);
}

void device_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int fill) {
    GraphPoint a = graph_to_screen(x1, y1), b = graph_to_screen(x2, y2);
    // The test is made after mapping, so different world coordinates that fall on one pixel row or
    // column also become a line.
    if (a.x == b.x || a.y == b.y) {
        device_line(x1, y1, x2, y2);
    } else if (graph_inside(a) && graph_inside(b)) {
        drv()->box(a.x, a.y, b.x, b.y, fill);
    } else if (fill) {
        fill_clipped(a, b);
    } else {
        // Each edge is clipped separately, so edges outside the viewport vanish instead of being
        // drawn along its border. World coordinates are passed because device_line does the
        // mapping itself.
        device_line(x1, y1, x1, y2);
        device_line(x1, y2, x2, y2);
        device_line(x2, y2, x2, y1);
        device_line(x2, y1, x1, y1);
    }
}

bool device_viewport_fits(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 || y1 == y2) return true;
    int32_t w = device_state.width, h = device_state.height;
    return x1 >= 0 && y1 >= 0 && x2 >= 0 && y2 >= 0 && x1 < w && x2 < w && y1 < h && y2 < h;
}

void device_set_viewport(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t w = device_state.width, h = device_state.height;
    if (!device_viewport_fits(x1, y1, x2, y2)) {
        err_viewport_out_of_screen();
        return;
    }
    if (x1 == x2 || y1 == y2) {
        // The sizes are distances between corners, kept at 1 or more because the world window
        // copies them and map_axis64 divides by them.
        graph_window.view = rect(0, 0, w - 1, h - 1, w > 1 ? w - 1 : 1, h > 1 ? h - 1 : 1);
    } else {
        // outcode and fill_clipped depend on sorted corners.
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        graph_window.view = rect(x1, y1, x2, y2, x2 - x1, y2 - y1);
    }
    graph_window.world = graph_window.view;
}

void device_set_world(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 || y1 == y2) {
        graph_window.world = graph_window.view;
        return;
    }
    // (x1, y2) lands on the viewport's top-left corner: with y1 < y2 the y axis points up.
    int64_t w = static_cast<int64_t>(x2) - x1, h = static_cast<int64_t>(y1) - y2;
    // h is negative when y1 < y2, which flips the axis. With y from 0 to 100 on a viewport of y1 =
    // 0 and h = 349, y = 25 maps to (25 - 100) * 349 / -100 = 261, in the lower part.
    graph_window.world = rect(x1, y2, x2, y1, w, h);
}

void device_pen_enable(int on) {
    if (device_state.graphics && drv()->pen_enable) drv()->pen_enable(on);
}

int32_t device_pen_query(int32_t code) {
    // The pen entries are optional in a driver, so they are checked before use.
    if (!device_state.graphics || !drv()->pen_query) return 0;
    if (drv()->poll() == -2) process_report_break();
    return drv()->pen_query(code);
}

// The old colour is read before any change, and restore_ stays false when there is nothing to
// undo, so the destructor then leaves the driver alone.
DrawColour::DrawColour(bool given, int32_t colour) : restore_(false), saved_(device_colour()) {
    if (!given || colour == saved_) return;
    restore_ = true;
    device_set_colour(colour);
}

// The saved colour goes back as it was, even one COLOR stored without checking.
void device_restore_colour(int32_t saved) {
    if (device_state.graphics) {
        device_state.fg = saved;
        drv()->set_colour(saved);
    } else {
        term_set_colours(saved, -1);
    }
}

DrawColour::~DrawColour() {
    if (restore_) device_restore_colour(saved_);
}

void screen_plot(int32_t x, int32_t y) { drv()->plot(x, y); }

void screen_hline(int32_t x1, int32_t x2, int32_t y) {
    if (drv()->hline)
        drv()->hline(x1, x2, y);
    else
        drv()->line(x1, y, x2, y);
}

void screen_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { drv()->line(x1, y1, x2, y2); }

void screen_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int fill) { drv()->box(x1, y1, x2, y2, fill); }

int32_t screen_pixel(int32_t x, int32_t y) { return drv()->pixel(x, y); }
