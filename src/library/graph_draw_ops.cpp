/*
 * Connects the drawing algorithms to the device layer and the interpreter's arguments. The
 * callbacks ignore their context pointer, since they draw on the one global screen.
 */
#include "library/graph_draw_ops.h"

#include "devices/device.h"
#include "executor/args.h"
#include "runtime/errors.h"

const DrawOps graph_device_ops = {
    .plot = device_plot,
    .line = device_line,
    .pixel = device_pixel,
    .colour = device_set_colour,
};

DrawRect graph_view_rect() {
    const GraphRect& v = graph_window.view;
    return {v.x1, v.y1, v.x2, v.y2};
}

GraphPoint graph_pen_point() { return {graph_pen.x, graph_pen.y}; }

void graph_screen_span(void*, int32_t x1, int32_t x2, int32_t y) { screen_hline(x1, x2, y); }

int32_t graph_screen_pixel(void*, int32_t x, int32_t y) { return screen_pixel(x, y); }

int32_t graph_arg_coord() {
    const double v = arg_real();
    // The 0 after an error is also a valid coordinate, so callers must test run_state.
    return run_state ? 0 : graph_coord(v);
}
