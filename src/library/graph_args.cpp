// The argument parts shared by the drawing statements.
#include "library/graph_args.h"

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {

// Point coordinates saturate to 32 bits: a real far outside the screen stays far outside.
GraphPoint add(GraphPoint a, GraphPoint b) {
    // Widening first keeps the sum of two large 32-bit coordinates, such as 2000000000 twice, from
    // overflowing before graph_coord limits it.
    int64_t x = static_cast<int64_t>(a.x) + b.x, y = static_cast<int64_t>(a.y) + b.y;
    return {graph_coord(static_cast<double>(x)), graph_coord(static_cast<double>(y))};
}

}  // namespace

bool draw_at_end() {
    uint8_t c = peek_byte();
    return c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size;
}

bool draw_take(uint8_t code) {
    if (peek_byte() != code) return false;
    exec.pc += 1;
    return true;
}

bool draw_take_separator() {
    if (peek_byte() != BC_SEP) return false;
    // A separator occupies two bytes, unlike the single-byte codes of draw_take; both must be
    // skipped to reach the next argument.
    exec.pc += 2;
    return true;
}

bool draw_point(GraphPoint base, GraphPoint* out) {
    bool step = draw_take(BC_STEP);
    ArgPoint p = arg_point();
    if (run_state) return false;
    *out = {graph_coord(p.x), graph_coord(p.y)};
    // Since base was passed by value, out may point to the variable it came from.
    if (step) *out = add(*out, base);
    return true;
}

bool draw_tail(bool filled_allowed, DrawTail* tail) {
    *tail = {false, 0, false};
    if (draw_take_separator()) {
        tail->colour = arg_int();
        tail->has_colour = true;
    }
    if (run_state) return false;
    // Both colour forms may appear in one tail; the COLOR value then replaces the earlier one.
    if (draw_take(BC_COLOR)) {
        tail->colour = arg_int();
        tail->has_colour = true;
    }
    if (run_state) return false;
    if (filled_allowed) tail->filled = draw_take(BC_FILLED);
    // FILLED where it is not allowed stays unconsumed and ends up in this error.
    if (!draw_at_end()) {
        err_internal_syntax(GRAPH_MODULE, 1);
        return false;
    }
    return true;
}
