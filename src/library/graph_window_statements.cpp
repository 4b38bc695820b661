// VIEW, WINDOW and PEN ON/OFF, and the functions POINT and PEN.
#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/graph_args.h"
#include "runtime/errors.h"

namespace {

// x1, y1, x2, y2 as integers (coordinates saturate); false after an error.
bool read_corners(int32_t c[4]) {
    for (int i = 0; i < 4; i++) {
        if (i > 0) arg_comma();
        if (run_state) return false;
        c[i] = graph_coord(arg_real());
        if (run_state) return false;
    }
    return true;
}

// VIEW [x1, y1, x2, y2 [, colour [, border]]]
// The area is filled (and framed) through the viewport in force before the statement, also
// when the new viewport is then refused for lying off the screen (the old one stays).
void proc_view(int32_t) {
    if (draw_at_end()) {
        device_set_viewport(0, 0, 0, 0);
        return;
    }
    int32_t c[4];
    if (!read_corners(c)) return;
    int32_t fill = device_background(), border = 0;
    bool framed = false;
    if (draw_take_separator()) fill = arg_int();
    if (run_state == 0 && draw_take_separator()) {
        border = arg_int();
        framed = true;
    }
    if (run_state) return;
    {
        DrawColour colour(true, fill);
        device_box(c[0], c[1], c[2], c[3], 1);
    }
    if (framed) {
        DrawColour colour(true, border);
        device_box(c[0] - 1, c[1] - 1, c[2] + 1, c[3] + 1, 0);
    }
    device_set_viewport(c[0], c[1], c[2], c[3]);
}

// WINDOW [x1, y1, x2, y2]
void proc_window(int32_t) {
    if (draw_at_end()) {
        device_set_world(0, 0, 0, 0);
        return;
    }
    int32_t c[4];
    if (read_corners(c)) device_set_world(c[0], c[1], c[2], c[3]);
}

// PEN ON | OFF
void proc_pen(int32_t) {
    if (draw_take(BC_ON))
        device_pen_enable(1);
    else if (draw_take(BC_OFF))
        device_pen_enable(0);
    else
        err_internal_syntax(GRAPH_MODULE, 2);
}

// POINT(x, y), POINT([x, y]): the colour there; POINT(0), POINT(1): the pen position
void fn_point(int32_t, Variant*, Variant* result) {
    Variant v;
    arg_expr(&v);
    if (run_state) {
        value_drop(&v);
        return;
    }
    double x = 0, y = 0;
    bool point = true;
    if (v.type == VT_ARRAY && v.size != 2) {
        value_drop(&v);
        err_type_mismatch();
        return;
    }
    if (v.type == VT_ARRAY) {
        x = value_as_real(&v.a[0]);
        y = value_as_real(&v.a[1]);
    } else if (peek_byte() == BC_SEP) {
        x = value_as_real(&v);
        arg_comma();
        if (run_state == 0) y = arg_real();
    } else {
        point = false;
        x = value_as_real(&v);
    }
    value_drop(&v);
    if (run_state) return;
    if (point) {
        value_put_int(result, device_pixel(graph_coord(x), graph_coord(y)));
    } else if (x == 0 || x == 1) {
        value_put_int(result, x == 0 ? graph_pen.x : graph_pen.y);
    } else {
        err_point_invalid_parameter();
    }
}

// PEN(n)
void fn_pen(int32_t, Variant* arg, Variant* result) {
    int32_t n = value_as_int(arg);
    if (run_state == 0) value_put_int(result, device_pen_query(n));
}

}  // namespace

void graph_window_statements_register() {
    builtin_add_procedure(BC_P_VIEW, proc_view);
    builtin_add_procedure(BC_P_WINDOW, proc_window);
    builtin_add_procedure(BC_P_PEN, proc_pen);
    builtin_add_function(BC_F_POINT, fn_point);
    builtin_add_function(BC_F_PEN, fn_pen);
}
