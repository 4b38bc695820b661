#include <cstring>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {
constexpr int64_t ELEMENTS_MAX = 0x7FFFFFFF / static_cast<int64_t>(sizeof(Variant));

bool at_statement_end() {
    uint8_t c = peek_byte();
    return c == BC_EOC || c == BC_TLN;
}

// A list separator: only ',' is allowed between the items of these statements.
bool skip_comma() {
    if (peek_byte() != BC_SEP) return false;
    if (exec.code[exec.pc + 1] != ',') {
        err_internal_syntax(EXEC_MODULE, 70);
        return false;
    }
    exec.pc += 2;
    return true;
}

bool eval_int(int32_t* out) {
    Variant t;
    expr_evaluate(&t);
    *out = run_state ? 0 : value_as_int(&t);
    value_drop(&t);
    return run_state == 0;
}

// The bounds of one declaration, from after its '(' to after its ')'.
bool read_bounds(int* dims, int32_t* lower, int32_t* upper) {
    *dims = 0;
    for (;;) {
        if (*dims >= VARIANT_MAX_DIMS) {
            err_internal_syntax(EXEC_MODULE, 71);
            return false;
        }
        int32_t first;
        if (!eval_int(&first)) return false;
        if (peek_byte() == BC_TO) {
            exec.pc += 1;
            lower[*dims] = first;
            if (!eval_int(&upper[*dims])) return false;
        } else {
            lower[*dims] = array_base;
            upper[*dims] = first;
        }
        ++*dims;
        uint8_t c = peek_byte();
        if (c == BC_RPR) {
            exec.pc += 1;
            return true;
        }
        if (c != BC_SEP || exec.code[exec.pc + 1] != ',') {
            err_internal_syntax(EXEC_MODULE, 72);
            return false;
        }
        exec.pc += 2;
    }
}

void declare(bool redim) {
    if (peek_byte() != BC_VAR) {
        err_internal_syntax(EXEC_MODULE, 73);
        return;
    }
    exec.pc += 1;
    int32_t index = fetch_int();
    if (index < 0 || index >= exec.var_count) {
        err_internal_syntax(EXEC_MODULE, 74);
        return;
    }
    Variant* v = exec.vars[index];
    if (peek_byte() != BC_LPR) {
        if (exec_storage_free(v, "DIM")) value_make_vector(v, 0);
        return;
    }
    exec.pc += 1;
    int dims;
    int32_t lower[VARIANT_MAX_DIMS], upper[VARIANT_MAX_DIMS];
    if (!read_bounds(&dims, lower, upper)) return;
    int64_t count = 1;
    for (int d = 0; d < dims; ++d) {
        int64_t extent = static_cast<int64_t>(upper[d]) - lower[d];
        count *= (extent < 0 ? -extent : extent) + 1;
        if (count > ELEMENTS_MAX) {
            err_invalid_parameter();
            return;
        }
    }
    if (!exec_storage_free(v, redim ? "REDIM" : "DIM")) return;
    if (redim && v->type == VT_ARRAY) value_set_count(v, static_cast<int32_t>(count));
    else value_make_vector(v, static_cast<int32_t>(count));
    if (run_state) return;
    v->dims = static_cast<uint8_t>(dims);
    for (int d = 0; d < dims; ++d) {
        value_lower(v)[d] = lower[d];
        value_upper(v)[d] = upper[d];
    }
}

// The target of APPEND/INSERT/DELETE again after code that may have moved it has run.
Variant* target_again(Variant* v, const RefPath& path, uint32_t calls) {
    return path.depth > 0 && calls != exec.call_count ? refetch_ref(&path) : v;
}

// Evaluates the next item of the list into value and finds the target again; on failure
// the value is dropped and the result is nullptr.
Variant* next_item(Variant* v, const RefPath& path, Variant* value) {
    const uint32_t calls = exec.call_count;
    arg_expr(value);
    Variant* target = run_state ? nullptr : target_again(v, path, calls);
    if (!target) value_drop(value);
    return target;
}

bool grow(Variant* v, const char* what) {
    if (!exec_storage_free(v, what)) return false;
    value_set_count(v, v->size + 1);
    return run_state == 0;
}
}  // namespace

// DIM var(bounds), ... / REDIM var(bounds), ...
void stmt_dim(int redim) {
    while (run_state == 0 && !at_statement_end()) {
        if (peek_byte() == BC_SEP) {
            skip_comma();
            continue;
        }
        declare(redim != 0);
    }
}

// ERASE var, ...
void stmt_erase() {
    while (run_state == 0 && !at_statement_end()) {
        if (peek_byte() == BC_SEP) {
            skip_comma();
            continue;
        }
        if (!next_is_var()) {
            if (run_state == 0) err_type_mismatch();
            return;
        }
        Variant* v = fetch_var_ref();
        if (!v || run_state) return;
        if (v->type == VT_ARRAY) {
            if (exec_storage_free(v, "ERASE")) value_make_vector(v, 0);
        } else {
            value_drop(v);
        }
    }
}

// The target of INSERT and DELETE and the comma after it; its path is kept so the target can
// be found again when a user routine runs while the other arguments are read.
static Variant* take_target(RefPath* path) {
    Variant* v = fetch_var_ref();
    if (!v || run_state) return nullptr;
    last_ref_save(path);
    arg_comma();
    return run_state ? nullptr : v;
}

// APPEND var, expr, ...  (also var << expr)
void stmt_append() {
    Variant* v = fetch_var_ref();
    if (!v || run_state) return;
    RefPath path;
    last_ref_save(&path);
    uint8_t c = peek_byte(), ch = exec.code[exec.pc + 1];
    if (!((c == BC_CMP && ch == '=') || (c == BC_SEP && ch == ','))) {
        err_internal_syntax(EXEC_MODULE, 75);
        return;
    }
    exec.pc += 2;
    for (;;) {
        Variant value;
        v = next_item(v, path, &value);
        if (!v) return;
        if (v->type != VT_ARRAY) {
            value_make_vector(v, 1);
        } else if (!grow(v, "APPEND")) {
            value_drop(&value);
            return;
        }
        value_move(&v->a[v->size - 1], &value);
        if (at_statement_end() || !skip_comma()) return;
    }
}

// INSERT var, position, expr, ...
void stmt_insert() {
    RefPath path;
    Variant* v = take_target(&path);
    if (!v) return;
    if (v->type != VT_ARRAY) value_make_vector(v, 0);
    const uint32_t calls = exec.call_count;
    int32_t position = arg_int();
    arg_comma();
    if (run_state) return;
    v = target_again(v, path, calls);
    if (!v) return;
    // The position's expression may have left the target an array no more; the item loop
    // then stops with its error before p is used.
    const int32_t first = v->type == VT_ARRAY ? value_lower(v)[0] : array_base;
    int64_t p = static_cast<int64_t>(position) - first;
    bool at_end = p >= v->size;
    if (p < 0) p = 0;
    for (;;) {
        Variant value;
        v = next_item(v, path, &value);
        if (!v) return;
        if (v->type != VT_ARRAY) {
            value_drop(&value);
            err_type_mismatch();
            return;
        }
        if (!grow(v, "INSERT")) {
            value_drop(&value);
            return;
        }
        int32_t last = v->size - 1;
        if (at_end || p >= last) {
            value_move(&v->a[last], &value);
        } else {
            // The new last element is empty: shifting the records up loses nothing.
            memmove(static_cast<void*>(&v->a[p + 1]), &v->a[p], sizeof(Variant) * static_cast<size_t>(last - p));
            v->a[p] = value;
        }
        if (at_statement_end() || !skip_comma()) return;
    }
}

// DELETE var, position [, count]
void stmt_delete() {
    RefPath path;
    Variant* v = take_target(&path);
    if (!v) return;
    if (v->type != VT_ARRAY) {
        err_invalid_parameter();
        return;
    }
    uint32_t calls = exec.call_count;
    int32_t position = arg_int();
    if (run_state) return;
    int32_t n = 1;
    if (peek_byte() == BC_SEP) {
        arg_comma();
        if (run_state) return;
        n = arg_int();
        if (run_state) return;
    }
    v = target_again(v, path, calls);
    if (!v) return;
    if (v->type != VT_ARRAY) {
        err_invalid_parameter();
        return;
    }
    int64_t p = static_cast<int64_t>(position) - value_lower(v)[0];
    if (p < 0 || p >= v->size) {
        err_out_of_range();
        return;
    }
    if (n <= 0) {
        err_invalid_parameter();
        return;
    }
    if (p + n > v->size) {
        err_out_of_range();
        return;
    }
    if (!exec_storage_free(v, "DELETE")) return;
    for (int64_t i = p; i < p + n; ++i) value_drop(&v->a[i]);
    int64_t rest = v->size - (p + n);
    memmove(static_cast<void*>(&v->a[p]), &v->a[p + n], sizeof(Variant) * static_cast<size_t>(rest));
    for (int64_t i = p + rest; i < v->size; ++i) value_reset(&v->a[i]);
    value_set_count(v, v->size - n);
}
