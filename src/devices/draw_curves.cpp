/*
 * Turns ellipses and arcs into calls on a DrawOps table. An ellipse is walked in integers over one
 * quadrant, and a callback mirrors each point around the centre as plots or horizontal lines. An
 * arc is computed in floating point and drawn as a chain of lines. Radii should pass through
 * draw_ellipse_radii first, because the walk does not check their size.
 */
#include "devices/draw_curves.h"

#include <cmath>

namespace {

// NaN is the one value unequal to itself. It would pass both range tests and reach the cast, which
// has no defined result for it.
int64_t cap_radius(double r) {
    if (!(r == r)) return 0;
    if (r > static_cast<double>(DRAW_RADIUS_MAX)) return DRAW_RADIUS_MAX;
    if (r < -static_cast<double>(DRAW_RADIUS_MAX)) return -DRAW_RADIUS_MAX;
    return static_cast<int64_t>(r);
}

struct EllipseTarget {
    int64_t cx, cy;
    bool filled;
    const DrawOps* ops;
};

void emit_ellipse(void* ctx, int64_t x, int64_t y) {
    const EllipseTarget& t = *static_cast<EllipseTarget*>(ctx);
    const int32_t left = draw_clamp32(t.cx - x), right = draw_clamp32(t.cx + x);
    const int32_t below = draw_clamp32(t.cy + y), above = draw_clamp32(t.cy - y);
    if (t.filled) {
        t.ops->line(left, below, right, below);
        t.ops->line(left, above, right, above);
        return;
    }
    t.ops->plot(right, below);
    t.ops->plot(left, below);
    t.ops->plot(right, above);
    t.ops->plot(left, above);
}

}  // namespace

void draw_ellipse_radii(int32_t r, double aspect, int64_t* rx, int64_t* ry) {
    *rx = cap_radius(r);
    *ry = cap_radius(static_cast<double>(r) * aspect);
}

// Keeps px = 2 * ry * ry * x and py = 2 * rx * rx * y, and the sign of d decides whether the other
// coordinate moves too. Radii of 2 and 2 give (0,2), (1,2), (2,1), (2,0). At the radius cap of
// 2^20 the largest product, t * ry, is 2^61.
void draw_ellipse_walk(int64_t rx, int64_t ry, void (*emit)(void* ctx, int64_t x, int64_t y), void* ctx) {
    const int64_t a2 = rx * rx, b2 = ry * ry, t = 2 * a2;
    int64_t x = 0, y = ry;
    int64_t d = b2 + a2 / 4 - a2 * ry, px = 0, py = t * ry;
    while (px < py) {
        emit(ctx, x, y);
        const bool up = d > 0;
        if (up) y -= 1;
        x += 1;
        const int64_t next = (up ? d + t - py : d) + 3 * b2 + px;
        if (up) py -= t;
        px += 2 * b2;
        d = next;
    }
    // From here y moves on every pass instead of x, so d is converted to the test for that
    // direction.
    d += ((a2 - b2) * 3 / 2 - py - px) / 2;
    while (y >= 0) {
        emit(ctx, x, y);
        const bool neg = d < 0;
        d = (neg ? d + px + 2 * b2 : d) + 3 * a2 - py;
        y -= 1;
        py -= t;
        if (neg) {
            px += 2 * b2;
            x += 1;
        }
    }
}

void draw_ellipse(int32_t cx, int32_t cy, int64_t rx, int64_t ry, bool filled, const DrawOps& ops) {
    EllipseTarget target = {cx, cy, filled, &ops};
    draw_ellipse_walk(rx, ry, emit_ellipse, &target);
}

void draw_arc(int32_t cx, int32_t cy, int32_t r, double astart, double aend, double aspect,
              int32_t max_segments, const DrawOps& ops) {
    if (!std::isfinite(astart) || !std::isfinite(aend) || !std::isfinite(aspect)) return;
    const double turn = 2 * M_PI;
    // Whole turns are added in one step, so a far end costs no more than a near one.
    if (aend < astart) aend += std::ceil((astart - aend) / turn) * turn;
    // Rounding can leave the end just short of the start, and the sum can overflow; the arc then
    // shrinks to its starting point.
    if (aend < astart || !std::isfinite(aend)) aend = astart;
    const double rr = r < 1 ? 1.0 : static_cast<double>(r), ry = rr * aspect;
    int32_t segments = r < 1 ? 1 : r;
    if (max_segments > 0 && segments > max_segments) segments = max_segments;
    const double step = (aend - astart) / segments;
    int32_t x0 = draw_trunc32(cx + rr * std::cos(astart)), y0 = draw_trunc32(cy + ry * std::sin(astart));
    for (int32_t i = 1; i <= segments; ++i) {
        // The last segment uses aend itself, so rounding in step * i cannot move the arc's end.
        const double a = i < segments ? astart + step * i : aend;
        const int32_t x1 = draw_trunc32(cx + rr * std::cos(a)), y1 = draw_trunc32(cy + ry * std::sin(a));
        ops.line(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
}
