// Argument forms shared by the drawing statements: [STEP] point, the optional colour after a
// comma, the COLOR and FILLED keywords; and the device primitives as DrawOps.
#pragma once
#include <cstdint>

#include "devices/draw_ops.h"
#include "devices/graph_window.h"

// [STEP] point: STEP adds the graphics pen position. False after an error.
bool graph_arg_point(GraphPoint* p);

// True, with the separator consumed, when a ',' follows (an optional argument comes).
bool graph_arg_more();

// [COLOR colour] [FILLED] at the end of a statement, in either order.
struct GraphTail {
    bool colour_given;
    int32_t colour;
    bool filled;
};
bool graph_arg_tail(GraphTail* tail);

// The clipped world primitives of the device layer.
extern const DrawOps graph_device_ops;

// The viewport as the screen-space fills take it.
struct DrawRect;
DrawRect graph_view_rect();

// Screen-space callbacks of the fills: a run in the drawing colour, a pixel's colour number.
void graph_screen_span(void* ctx, int32_t x1, int32_t x2, int32_t y);
int32_t graph_screen_pixel(void* ctx, int32_t x, int32_t y);
