#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {
constexpr int REF_PATH_MAX = 16;

// The way the last reference was found, so that it can be found again without evaluating.
struct LastRef {
    int32_t var;                    // variable index
    int depth;                      // element offsets taken, 0 for a plain variable
    int32_t offsets[REF_PATH_MAX];  // one per index list
};
LastRef last_ref;

int32_t extent(const Variant* a, int d) {
    int32_t n = a->upper[d] - a->lower[d];
    return (n < 0 ? -n : n) + 1;
}

// An index that is a lone integer constant or a numeric variable is read without the evaluator.
bool simple_index(int32_t* value) {
    const uint8_t* p = exec.code + exec.pc;
    if (exec.pc + 6 > exec.code_size || (p[5] != BC_RPR && p[5] != BC_SEP)) return false;
    int32_t n;
    memcpy(&n, p + 1, 4);
    if (p[0] == BC_I32) {
        *value = n;
    } else if (p[0] == BC_VAR && n >= 0 && n < exec.var_count) {
        const Variant* v = exec.vars[n];
        if (v->type == VT_INT) *value = v->i;
        else if (v->type == VT_REAL) *value = value_as_int(v);
        else return false;
    } else {
        return false;
    }
    exec.pc += 5;
    return true;
}

// Index list after '(' up to the ')' (not consumed): the combined element offset.
bool index_offset(Variant* a, bool quiet, int32_t* out) {
    int32_t offset = 0;
    int count = 0;
    Variant idx;
    for (;;) {
        int32_t value;
        if (!simple_index(&value)) {
            value_reset(&idx);
            expr_evaluate(&idx);
            if (run_state) {
                value_drop(&idx);
                return false;
            }
            value = value_as_int(&idx);
            value_drop(&idx);
            if (run_state) return false;
        }
        if (count < a->dims) {
            int32_t part = value - a->lower[count];
            for (int j = count + 1; j < a->dims; ++j) part *= extent(a, j);
            offset += part;
        }
        ++count;
        uint8_t c = peek_byte();
        if (c == BC_SEP) {
            if (exec.code[exec.pc + 1] != ',') {
                if (!quiet) err_internal_syntax(EXEC_MODULE, 1);
                return false;
            }
            exec.pc += 2;
            continue;
        }
        if (c == BC_RPR) break;
        if (!quiet) err_internal_syntax(EXEC_MODULE, 2);
        return false;
    }
    if (count != a->dims) {
        if (!quiet) err_missing_sep_or_paren();
        return false;
    }
    *out = offset;
    return true;
}

// Element access from a '(' at pc; quiet probes raise nothing.
Variant* element_access(Variant* a, bool quiet, LastRef* path) {
    for (;;) {
        if (peek_byte() != BC_LPR) {
            if (!quiet) err_array_missing_lpr();
            return nullptr;
        }
        exec.pc += 1;
        int32_t offset = 0;
        if (!index_offset(a, quiet, &offset)) return nullptr;
        if (static_cast<uint32_t>(offset) >= static_cast<uint32_t>(a->size)) {
            if (!quiet) err_array_index_range();
            return nullptr;
        }
        Variant* e = &a->a[offset];
        if (path->depth < REF_PATH_MAX) path->offsets[path->depth] = offset;
        ++path->depth;
        if (peek_byte() != BC_RPR) {
            if (!quiet) err_array_missing_rpr();
            return e;
        }
        exec.pc += 1;
        if (peek_byte() != BC_LPR) return e;
        if (e->type != VT_ARRAY) {
            if (!quiet) err_eval_not_array();
            return quiet ? nullptr : e;
        }
        a = e;
    }
}

Variant* resolve(bool quiet) {
    if (peek_byte() != BC_VAR) {
        if (!quiet && run_state == 0) error_runtime("NOT A VARIABLE");
        return nullptr;
    }
    exec.pc += 1;
    int32_t index = fetch_int();
    if (index < 0 || index >= exec.var_count) {
        if (!quiet) err_internal_syntax(EXEC_MODULE, 3);
        return nullptr;
    }
    Variant* v = exec.vars[index];
    if (peek_byte() != BC_LPR) {
        last_ref.var = index;
        last_ref.depth = 0;
        return v;
    }
    if (v->type == VT_ARRAY) {
        LastRef path;
        path.var = index;
        path.depth = 0;
        Variant* e = element_access(v, quiet, &path);
        last_ref = path;
        return e;
    }
    if (!quiet) err_eval_not_array();
    return quiet ? nullptr : v;
}
}  // namespace

Variant* fetch_var_ref() { return resolve(false); }

int next_is_var() {
    uint32_t start = exec.pc;
    LastRef saved = last_ref;
    int result = 0;
    if (peek_byte() == BC_VAR) {
        Variant* v = resolve(true);
        uint8_t c = peek_byte();
        result = v && run_state == 0 && (is_expr_terminator(c) || c == BC_RPR);
    }
    last_ref = saved;
    exec.pc = start;
    return result;
}

bool last_ref_was_element() { return last_ref.depth > 0; }

Variant* refetch_last_ref() {
    Variant* v = exec.vars[last_ref.var];
    if (last_ref.depth > REF_PATH_MAX) {
        err_internal_syntax(EXEC_MODULE, 4);
        return nullptr;
    }
    for (int i = 0; i < last_ref.depth; ++i) {
        if (v->type != VT_ARRAY) {
            err_eval_not_array();
            return nullptr;
        }
        if (static_cast<uint32_t>(last_ref.offsets[i]) >= static_cast<uint32_t>(v->size)) {
            err_array_index_range();
            return nullptr;
        }
        v = &v->a[last_ref.offsets[i]];
    }
    return v;
}
