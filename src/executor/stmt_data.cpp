#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {
// Stores the DATA constant at the cursor into v and moves the cursor past it and its BC_EOC.
void read_constant(Variant* v) {
    const uint32_t at = static_cast<uint32_t>(exec.data_cursor);
    if (exec.data_cursor < 0 || at >= exec.code_size) {
        error_runtime("READ: OUT OF RANGE(DATA)");
        return;
    }
    uint32_t next = at + 1;
    switch (exec.code[at]) {
    case BC_I32:
        value_put_int(v, peek_int(at + 1));
        next += 4;
        break;
    case BC_R64: {
        double x;
        memcpy(&x, exec.code + at + 1, 8);
        value_put_real(v, x);
        next += 8;
        break;
    }
    case BC_STR: {
        int32_t n = peek_int(at + 1);
        value_put_bytes(v, reinterpret_cast<const char*>(exec.code + at + 5), n);
        v->size = n;
        next += 4 + static_cast<uint32_t>(n);
        break;
    }
    case BC_EOC:
        value_put_int(v, 0);
        next = at;
        break;
    default:
        error_runtime("READ: OUT OF RANGE(DATA) IDX=%d", exec.data_cursor);
        return;
    }
    if (next < exec.code_size && exec.code[next] == BC_EOC) ++next;
    exec.data_cursor = static_cast<int32_t>(next);
}
}  // namespace

// READ var, ...
void stmt_read() {
    if (exec.data_cursor == -1) {
        error_runtime("READ: USE RESTORE [label]");
        return;
    }
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_SEP) {
            exec.pc += 2;
            continue;
        }
        if (c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size) return;
        Variant* v = fetch_var_ref();
        if (!v || run_state) return;
        if (v->type == VT_ARRAY && !exec_storage_free(v, "READ")) return;
        value_drop(v);
        read_constant(v);
        if (run_state) return;
    }
}

// DATA constants live in the DATA area after the main program; the statement itself is inert.
void stmt_data() { error_runtime("DATA: CANNOT EXECUTE DATA"); }

// RESTORE label
void stmt_restore() { exec.data_cursor = fetch_int(); }
