#include "compiler/image.h"
#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/exec_options.h"
#include "executor/exec_state.h"
#include "runtime/process.h"
#include "runtime/errors.h"

int32_t ui_units_chars = 0;

namespace {
// A(i) or A(i, j) with lone indices as the target: the element and its path, found without
// the general reference code; null when that is needed.
inline Variant* simple_element_target(uint32_t at, RefPath* path) {
    const uint8_t* p = exec.code + at;
    if (at + 6 > exec.code_size || p[0] != BC_VAR || p[5] != BC_LPR) return nullptr;
    int32_t index;
    memcpy(&index, p + 1, 4);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(exec.var_count)) return nullptr;
    uint32_t end;
    Variant* e = ref_simple_element(index, at + 5, &end);
    if (!e) return nullptr;
    exec.pc = end;
    path->var = index;
    path->depth = 1;
    path->offsets[0] = static_cast<int32_t>(e - exec.vars[index]->a);
    return e;
}

// The value of an element update begins with a hidden variable: it gets the element's value
// here, so the subscripts are not worked out again.
[[nodiscard]] bool load_update_self(const Variant* v) {
    int32_t index = -1;
    if (exec.pc + 5 <= exec.code_size && exec.code[exec.pc] == BC_VAR) memcpy(&index, exec.code + exec.pc + 1, 4);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(exec.var_count)) {
        err_internal_syntax(EXEC_MODULE, 24);
        return false;
    }
    value_assign(exec.vars[index], v);
    return true;
}
}  // namespace

// LET var = expr, CONST var = expr
void stmt_let(int is_const) {
    const uint32_t at = exec.pc;
    RefPath path;
    path.depth = 0;
    Variant* v = simple_element_target(at, &path);
    if (!v) {
        v = fetch_var_ref();
        if (!v || run_state) return;
        if (last_ref_was_element()) last_ref_save(&path);
    }
    if (!is_const && v->konst) {
        error_runtime("CANNOT USE CONSTANT");
        return;
    }
    if (!is_const && v->type == VT_STR && (let_append_text(v, at) || let_prepend_text(v, at))) return;
    if (peek_byte() == BC_CMP && exec.code[exec.pc + 1] == '=') {
        exec.pc += 2;
    } else if (peek_byte() == BC_CMP && exec.code[exec.pc + 1] == BC_CMP_UPDATE) {
        exec.pc += 2;
        if (!load_update_self(v)) return;
    }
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
    let_store(v, &value, is_const);
}

void let_store(Variant* v, Variant* value, int is_const) {
    if (v->type == VT_INT || v->type == VT_REAL) {
        if (value->type == VT_INT) {
            // The value was just stored as 4 bytes; reading it as 8 would wait for the store.
            v->type = VT_INT;
            v->i = value->i;
        } else if (value->type == VT_REAL) {
            v->type = VT_REAL;
            v->r = value->r;
        } else {
            *v = *value;
        }
    } else {
        if (v->type == VT_ARRAY && !exec_storage_free(v, "LET")) {
            value_drop(value);
            return;
        }
        value_move(v, value);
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
        process_state.exit_value = value_as_int(&value);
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
