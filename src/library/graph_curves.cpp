// CIRCLE and ARC
#include <algorithm>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/draw_curves.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/graph_args.h"
#include "library/graph_draw_ops.h"
#include "runtime/errors.h"

namespace {

// Whether the screen box of the ellipse reaches into the viewport.
bool ellipse_visible(GraphPoint c, int64_t rx, int64_t ry) {
    rx = rx < 0 ? -rx : rx;
    ry = ry < 0 ? -ry : ry;
    const GraphPoint a = graph_to_screen(draw_clamp32(c.x - rx), draw_clamp32(c.y - ry));
    const GraphPoint b = graph_to_screen(draw_clamp32(c.x + rx), draw_clamp32(c.y + ry));
    const GraphRect& v = graph_window.view;
    return std::max(a.x, b.x) >= v.x1 && std::min(a.x, b.x) <= v.x2 && std::max(a.y, b.y) >= v.y1 &&
           std::min(a.y, b.y) <= v.y2;
}

// [STEP] point, r
bool read_centre_radius(GraphPoint* c, int32_t* r) {
    if (!draw_point(graph_pen_point(), c)) return false;
    arg_comma();
    if (run_state) return false;
    *r = graph_arg_coord();
    return run_state == 0;
}

// [, aspect] [, colour] [COLOR colour] [FILLED where allowed]
bool read_aspect_tail(bool filled_allowed, double* aspect, DrawTail* tail) {
    if (peek_byte() == BC_SEP) {
        arg_comma();
        if (run_state) return false;
        *aspect = arg_real();
        if (run_state) return false;
    }
    return draw_tail(filled_allowed, tail);
}

// CIRCLE [STEP] point, r [, aspect [, colour]] [COLOR colour] [FILLED]
void proc_circle(int32_t) {
    GraphPoint c;
    int32_t r;
    double aspect = 1.0;
    DrawTail tail;
    if (!read_centre_radius(&c, &r) || !read_aspect_tail(true, &aspect, &tail)) return;
    int64_t rx, ry;
    draw_ellipse_radii(r, aspect, &rx, &ry);
    if (!ellipse_visible(c, rx, ry)) return;
    DrawColour colour(tail.has_colour, tail.colour);
    draw_ellipse(c.x, c.y, rx, ry, tail.filled, graph_device_ops);
}

// ARC [STEP] point, r, astart, aend [, aspect [, colour]] [COLOR colour]
void proc_arc(int32_t) {
    GraphPoint c;
    int32_t r;
    if (!read_centre_radius(&c, &r)) return;
    double angle[2];
    for (double& a : angle) {
        arg_comma();
        if (run_state) return;
        a = arg_real();
        if (run_state) return;
    }
    double aspect = 1.0;
    DrawTail tail;
    if (!read_aspect_tail(false, &aspect, &tail)) return;
    // More segments than the screen has pixels round its edge would add nothing visible.
    const int32_t most = 4 * std::max(device_screen_width(), device_screen_height());
    DrawColour colour(tail.has_colour, tail.colour);
    draw_arc(c.x, c.y, r, angle[0], angle[1], aspect, most, graph_device_ops);
}

}  // namespace

void graph_curves_register() {
    builtin_add_procedure(BC_P_CIRCLE, proc_circle);
    builtin_add_procedure(BC_P_ARC, proc_arc);
}
