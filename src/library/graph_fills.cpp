// PAINT and DRAWPOLY
#include <vector>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/draw_fill.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/graph_args.h"
#include "library/graph_draw_ops.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

// PAINT [STEP] point [, colour [, border]]
void proc_paint(int32_t) {
    GraphPoint seed;
    if (!draw_point(graph_pen_point(), &seed)) return;
    int32_t fill = device_colour(), border = 0;
    // Kept apart from border because 0 is also a border colour that can be given.
    bool until = false;
    if (draw_take_separator()) {
        fill = arg_int();
        if (run_state) return;
        if (draw_take_separator()) {
            border = arg_int();
            if (run_state) return;
            until = true;
        }
    }
    // The fill works in screen pixels, so the seed is converted from world coordinates first. A
    // seed outside the viewport paints nothing and is no error.
    const GraphPoint s = graph_to_screen(seed.x, seed.y);
    if (!graph_inside(s)) return;
    // graph_screen_span draws in the current colour, so the fill colour has to be in force before
    // draw_paint runs.
    DrawColour colour(true, fill);
    draw_paint({graph_view_rect(), s.x, s.y, until ? PaintMode::Until : PaintMode::While, fill, border,
                graph_screen_pixel, graph_screen_span, nullptr});
}

// The vertices as integers (truncated, saturated), then moved by the origin and scaled:
// trunc(scale * p + origin).
struct PolyPlacement {
    double x0 = 0, y0 = 0, scale = 1;
    bool moved = false;
    // The point is truncated before scaling: 2.7 with scale 3 and origin 10 becomes 2, then 16,
    // not 18.
    GraphPoint place(const ArgPoint& p) const {
        const int32_t x = graph_coord(p.x), y = graph_coord(p.y);
        if (!moved) return {x, y};
        return {graph_coord(scale * x + x0), graph_coord(scale * y + y0)};
    }
};

// [, xorigin, yorigin [, scale]], then the tail: [, colour] [COLOR colour] [FILLED]
bool read_placement(PolyPlacement* at, DrawTail* tail) {
    if (draw_take_separator()) {
        at->x0 = arg_real();
        if (run_state) return false;
        arg_comma();
        if (run_state) return false;
        at->y0 = arg_real();
        if (run_state) return false;
        at->moved = at->x0 != 0 || at->y0 != 0;
        if (peek_byte() == BC_SEP) {
            arg_comma();
            if (run_state) return false;
            at->scale = arg_real();
            if (run_state) return false;
            // A scale counts even with origin 0, 0, which alone leaves the points unmoved.
            at->moved = true;
        }
    }
    return draw_tail(true, tail);
}

// The fill takes screen points and clips to the viewport itself, while the outline in
// proc_drawpoly passes world coordinates to device_line. The caller makes sure n is above 0.
void fill_polygon(const ArgPoint* points, int32_t n, const PolyPlacement& at) {
    std::vector<DrawPoint64> screen(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const GraphPoint w = at.place(points[i]);
        DrawPoint64& s = screen[static_cast<size_t>(i)];
        graph_to_screen64(w.x, w.y, &s.x, &s.y);
    }
    draw_polygon_fill(screen.data(), n, graph_view_rect(), graph_screen_span, nullptr);
}

// DRAWPOLY polyline [, xorigin, yorigin [, scale [, colour]]] [COLOR colour] [FILLED]
void proc_drawpoly(int32_t) {
    ArgPoint* points = nullptr;
    const int32_t n = arg_polyline(&points);
    PolyPlacement at;
    DrawTail tail;
    // The remaining arguments are read before n is tested, so an empty polyline still has its tail
    // consumed. Failures fall through to the release of points below rather than returning early.
    if (run_state == 0 && read_placement(&at, &tail) && n > 0) {
        DrawColour colour(tail.has_colour, tail.colour);
        if (tail.filled) {
            fill_polygon(points, n, at);
        } else {
            // The outline is not closed: n vertices give n - 1 lines, and a single vertex draws
            // nothing.
            GraphPoint a = at.place(points[0]);
            for (int32_t i = 1; i < n; ++i) {
                const GraphPoint b = at.place(points[i]);
                device_line(a.x, a.y, b.x, b.y);
                a = b;
            }
        }
    }
    if (points) TMP_FREE(points);
}

}  // namespace

void graph_fills_register() {
    builtin_add_procedure(BC_P_PAINT, proc_paint);
    builtin_add_procedure(BC_P_DRAWPOLY, proc_drawpoly);
}
