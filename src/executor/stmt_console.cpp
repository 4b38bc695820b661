// The console procedures and functions served by the executor: CLS, LOCATE, AT, DELAY, BEEP,
// XPOS, YPOS, TXTW, TXTH.
#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

GraphPen graph_pen = {0, 0};

namespace {
// Two integers separated by a comma; false after an error.
bool read_int_pair(int32_t* first, int32_t* second) {
    *first = arg_int();
    if (run_state) return false;
    arg_comma();
    if (run_state) return false;
    *second = arg_int();
    return run_state == 0;
}

// CLS
void proc_cls(int32_t) {
    device_clear();
    graph_pen = {0, 0};
}

// The pixel (or cell) offset of a cell counted from 1; a cell too far off for an int gives -1,
// which device_move_to ignores like every other position off the screen.
int cell_offset(int32_t cell, int cell_size) {
    int64_t at = (static_cast<int64_t>(cell) - 1) * cell_size;
    return at < 0 || at > INT32_MAX ? -1 : static_cast<int>(at);
}

// LOCATE row, col
void proc_locate(int32_t) {
    int32_t row, col;
    if (!read_int_pair(&row, &col)) return;
    device_move_to(cell_offset(col, device_text_width("0")), cell_offset(row, device_text_height("0")));
}

// AT x, y
void proc_at(int32_t) {
    int32_t x, y;
    if (!read_int_pair(&x, &y)) return;
    device_move_to(x, y);
}

// DELAY ms
void proc_delay(int32_t) {
    int32_t ms = arg_int();
    if (run_state == 0 && ms > 0) device_delay(ms);
}

// BEEP
void proc_beep(int32_t) { device_beep(); }

// XPOS, YPOS: the text cursor in cells counted from 1
void fn_cursor(int32_t code, Variant*, Variant* result) {
    if (run_state) return;
    value_put_int(result, code == BC_F_XPOS ? device_xpos() : device_ypos());
}

// TXTW(s), TXTH(s)
void fn_text_size(int32_t code, Variant* arg, Variant* result) {
    if (run_state) return;
    const char* text = value_text_of(arg);
    if (run_state) return;
    value_put_int(result, code == BC_F_TXTW ? device_text_width(text) : device_text_height(text));
}
}  // namespace

void console_builtins_register() {
    builtin_add_procedure(BC_P_CLS, proc_cls);
    builtin_add_procedure(BC_P_LOCATE, proc_locate);
    builtin_add_procedure(BC_P_AT, proc_at);
    builtin_add_procedure(BC_P_DELAY, proc_delay);
    builtin_add_procedure(BC_P_BEEP, proc_beep);
    builtin_add_function(BC_F_XPOS, fn_cursor);
    builtin_add_function(BC_F_YPOS, fn_cursor);
    builtin_add_function(BC_F_TXTW, fn_text_size);
    builtin_add_function(BC_F_TXTH, fn_text_size);
}
