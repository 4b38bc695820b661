// The device layer as the drawing algorithms take it: clipped world primitives, and the
// screen-space run and pixel read of the fills inside the viewport.
#pragma once
#include <cstdint>

#include "devices/draw_fill.h"
#include "devices/draw_ops.h"
#include "devices/graph_window.h"

extern const DrawOps graph_device_ops;

DrawRect graph_view_rect();  // the viewport in screen pixels
GraphPoint graph_pen_point();  // the graphics pen, the base of STEP

void graph_screen_span(void* ctx, int32_t x1, int32_t x2, int32_t y);  // in the drawing colour
int32_t graph_screen_pixel(void* ctx, int32_t x, int32_t y);          // a colour number

// A coordinate or radius argument, saturated to 32 bits (NaN gives 0).
int32_t graph_arg_coord();
