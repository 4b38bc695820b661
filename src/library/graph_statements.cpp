// PSET, LINE and RECT: the pen-position drawing statements.
#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/graph_args.h"
#include "runtime/errors.h"

namespace {

GraphPoint pen() { return {graph_pen.x, graph_pen.y}; }

// first [[,] [STEP] second]: without a second point the figure runs from the pen to the first.
// ends_one_point: FILLED also ends the one-point form.
bool read_two_points(bool ends_one_point, GraphPoint* from, GraphPoint* to) {
    GraphPoint first;
    if (!draw_point(pen(), &first)) return false;
    (void)draw_take_separator();
    uint8_t next = peek_byte();
    bool step = next == BC_STEP;
    if (!step && (draw_at_end() || next == BC_COLOR || (ends_one_point && next == BC_FILLED))) {
        *from = pen();
        *to = first;
        return true;
    }
    *from = first;
    return draw_point(first, to);
}

// PSET [STEP] point [, colour] [COLOR colour]
void proc_pset(int32_t) {
    GraphPoint p;
    DrawTail tail;
    if (!draw_point(pen(), &p) || !draw_tail(false, &tail)) return;
    graph_pen = {p.x, p.y};
    DrawColour colour(tail.has_colour, tail.colour);
    device_plot(p.x, p.y);
}

// LINE [STEP] point [[,] [STEP] point] [, colour] [COLOR colour]
void stmt_line() {
    GraphPoint a, b;
    DrawTail tail;
    if (!read_two_points(false, &a, &b) || !draw_tail(false, &tail)) return;
    graph_pen = {b.x, b.y};
    DrawColour colour(tail.has_colour, tail.colour);
    device_line(a.x, a.y, b.x, b.y);
}

// RECT [STEP] point [[,] [STEP] point] [, colour] [COLOR colour] [FILLED]
void proc_rect(int32_t) {
    GraphPoint a, b;
    DrawTail tail;
    if (!read_two_points(true, &a, &b) || !draw_tail(true, &tail)) return;
    graph_pen = {b.x, b.y};
    DrawColour colour(tail.has_colour, tail.colour);
    device_box(a.x, a.y, b.x, b.y, tail.filled);
}

}  // namespace

void graph_statements_register() {
    builtin_add_procedure(BC_P_PSET, proc_pset);
    builtin_add_procedure(BC_P_RECT, proc_rect);
    exec_add_statement(BC_LINE, stmt_line);
    graph_window_statements_register();
}
