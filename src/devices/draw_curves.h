// Circles, ellipses and arcs as the integer ellipse walk and chains of segments.
#pragma once
#include <cstdint>

#include "devices/draw_ops.h"

// Radii beyond this are drawn at this size: the walk stays in 64-bit range and short.
inline constexpr int64_t DRAW_RADIUS_MAX = int64_t{1} << 20;

// The radii of CIRCLE r [, aspect]: rx = r, ry = r * aspect truncated, both capped.
void draw_ellipse_radii(int32_t r, double aspect, int64_t* rx, int64_t* ry);

// The walk of one quadrant from (0, ry): emit gets every (x, y) of the outline, x, y >= 0.
void draw_ellipse_walk(int64_t rx, int64_t ry, void (*emit)(void* ctx, int64_t x, int64_t y), void* ctx);

// The ellipse around (cx, cy): four plots per walked point, or two lines for a filled one.
void draw_ellipse(int32_t cx, int32_t cy, int64_t rx, int64_t ry, bool filled, const DrawOps& ops);

// The arc from astart to aend (radians) around (cx, cy) with radii r and r * aspect, as at
// most max_segments lines. Non-finite angles draw nothing.
void draw_arc(int32_t cx, int32_t cy, int32_t r, double astart, double aend, double aspect,
              int32_t max_segments, const DrawOps& ops);
