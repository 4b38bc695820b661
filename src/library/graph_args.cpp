#include "library/graph_args.h"

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/draw_fill.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

bool graph_arg_point(GraphPoint* p) {
    const bool step = peek_byte() == BC_STEP;
    if (step) exec.pc += 1;
    const ArgIntPoint a = arg_int_point();
    if (run_state) return false;
    p->x = a.x;
    p->y = a.y;
    if (step) {
        p->x = draw_clamp32(int64_t{p->x} + graph_pen.x);
        p->y = draw_clamp32(int64_t{p->y} + graph_pen.y);
    }
    return true;
}

bool graph_arg_more() {
    if (peek_byte() != BC_SEP || exec.pc + 1 >= exec.code_size || exec.code[exec.pc + 1] != ',') return false;
    exec.pc += 2;
    return true;
}

bool graph_arg_tail(GraphTail* tail) {
    for (;;) {
        const uint8_t c = peek_byte();
        if (c == BC_FILLED) {
            exec.pc += 1;
            tail->filled = true;
        } else if (c == BC_COLOR) {
            exec.pc += 1;
            tail->colour = arg_int();
            if (run_state) return false;
            tail->colour_given = true;
        } else {
            return true;
        }
    }
}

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

void graph_screen_span(void*, int32_t x1, int32_t x2, int32_t y) { screen_hline(x1, x2, y); }

int32_t graph_screen_pixel(void*, int32_t x, int32_t y) { return screen_pixel(x, y); }
