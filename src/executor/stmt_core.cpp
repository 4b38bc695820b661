#include "compiler/image.h"
#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/exec_options.h"
#include "executor/exec_state.h"
#include "front/front.h"
#include "runtime/errors.h"

int32_t ui_units_chars = 0;

// LET var = expr, CONST var = expr
void stmt_let(int is_const) {
    Variant* v = fetch_var_ref();
    if (!v || run_state) return;
    if (!is_const && v->konst) {
        error_runtime("CANNOT USE CONSTANT");
        return;
    }
    if (peek_byte() == BC_CMP && exec.code[exec.pc + 1] == '=') exec.pc += 2;
    RefPath path;
    path.depth = 0;
    if (last_ref_was_element()) last_ref_save(&path);
    const uint32_t calls = exec.call_count;
    Variant value;
    expr_evaluate(&value);
    if (run_state) {
        value_drop(&value);
        return;
    }
    if (path.depth > 0 && calls != exec.call_count) {
        v = refetch_ref(&path);
        if (!v) {
            value_drop(&value);
            return;
        }
    }
    if (v->type == VT_INT || v->type == VT_REAL) {
        if (value.type == VT_INT || value.type == VT_REAL) {
            v->type = value.type;
            v->r = value.r;
        } else {
            *v = value;
        }
    } else {
        if (v->type == VT_ARRAY && !exec_storage_free(v, "LET")) {
            value_drop(&value);
            return;
        }
        value_move(v, &value);
    }
    v->konst = static_cast<int8_t>(is_const ? 1 : 0);
}

// END [expr], STOP [expr]
void stmt_end() {
    // The STOP that closes the main program is followed directly by the DATA constants.
    const bool before_data = exec.image && static_cast<int64_t>(exec.pc) == image_data_start(exec.image);
    if (!before_data && exec.pc + 1 < exec.code_size && peek_byte() != BC_EOC && peek_byte() != BC_TLN) {
        Variant value;
        expr_evaluate(&value);
        if (run_state) {
            value_drop(&value);
            return;
        }
        exit_value = value_as_int(&value);
        value_drop(&value);
        if (run_state) return;
    }
    run_state = RS_STOPPED;
}

// OPTION BASE n / OPTION UICS {CHARS|PIXELS}
void stmt_option() {
    uint8_t option = exec.code[exec.pc++];
    int32_t value = fetch_int();
    if (option == 1) array_base = value;
    else if (option == 2) ui_units_chars = value;
}
