// DRAW string
#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/draw_turtle.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/graph_draw_ops.h"
#include "runtime/errors.h"

namespace {

// DRAW string: the pen follows the moves; a colour set by C lasts until the string ends.
void proc_draw(int32_t) {
    Variant text;
    value_reset(&text);
    arg_text(&text);
    if (run_state == 0) {
        const int32_t saved = device_colour();
        const TurtleResult r = draw_turtle(value_text_of(&text), &graph_pen.x, &graph_pen.y, graph_device_ops);
        if (r.stop == TurtleStop::MissingComma)
            err_draw_missing_comma();
        else if (r.stop == TurtleStop::Unsupported)
            err_draw_unsupported(r.bad);
        else if (r.colour_changed)
            device_set_colour(saved);
    }
    value_drop(&text);
}

}  // namespace

void graph_turtle_register() { builtin_add_procedure(BC_P_DRAW, proc_draw); }
