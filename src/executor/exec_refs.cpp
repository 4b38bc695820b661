#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {
using LastRef = RefPath;
LastRef last_ref;  // the path of the last reference taken

// Copies only the offsets taken: most paths are one or two deep.
void last_ref_copy(LastRef* to, const LastRef& from) {
    to->var = from.var;
    to->depth = from.depth;
    if (from.depth == 1) {
        to->offsets[0] = from.offsets[0];
        return;
    }
    int n = from.depth < REF_PATH_MAX ? from.depth : REF_PATH_MAX;
    for (int i = 0; i < n; ++i) to->offsets[i] = from.offsets[i];
}

int32_t extent(const Variant* a, int d) {
    int32_t n = value_upper(a)[d] - value_lower(a)[d];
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

// The record a path designates now, or null when the path no longer leads anywhere.
Variant* path_target(const LastRef* path) {
    Variant* v = exec.vars[path->var];
    int n = path->depth < REF_PATH_MAX ? path->depth : REF_PATH_MAX;
    for (int i = 0; i < n; ++i) {
        if (v->type != VT_ARRAY || static_cast<uint32_t>(path->offsets[i]) >= static_cast<uint32_t>(v->size))
            return nullptr;
        v = &v->a[path->offsets[i]];
    }
    return v;
}

// Index list after '(' up to the ')' (not consumed): the combined element offset. The indexes
// are all read before the array's shape is looked at, because an index that calls a user
// routine may reshape or free the array; *pa is then found again through its path.
bool index_offset(Variant** pa, bool quiet, const LastRef* path, int32_t* out) {
    int32_t values[VARIANT_MAX_DIMS];
    int count = 0;
    const uint32_t calls = exec.call_count;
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
        if (count < VARIANT_MAX_DIMS) values[count] = value;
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
    Variant* a = *pa;
    if (calls != exec.call_count) {
        a = path_target(path);
        if (!a || a->type != VT_ARRAY) {
            if (!quiet) err_eval_not_array();
            return false;
        }
        *pa = a;
    }
    if (count != a->dims) {
        if (!quiet) err_missing_sep_or_paren();
        return false;
    }
    int32_t offset = 0;
    for (int d = 0; d < count; ++d) {
        uint32_t part = static_cast<uint32_t>(values[d]) - static_cast<uint32_t>(value_lower(a)[d]);
        for (int j = d + 1; j < a->dims; ++j) part *= static_cast<uint32_t>(extent(a, j));
        offset = static_cast<int32_t>(static_cast<uint32_t>(offset) + part);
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
        if (!index_offset(&a, quiet, path, &offset)) return nullptr;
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

// A lone integer constant or numeric variable at p, as element_access would read it.
inline bool lone_index(const uint8_t* p, int32_t* value) {
    int32_t n;
    memcpy(&n, p + 1, 4);
    if (p[0] == BC_I32) {
        *value = n;
        return true;
    }
    if (p[0] != BC_VAR || static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return false;
    const Variant* x = exec.vars[n];
    if (x->type == VT_INT) *value = x->i;
    else if (x->type == VT_REAL) *value = num_to_int32(x->r);
    else return false;
    return true;
}
}  // namespace

namespace {
// The combined offset of an index list of lone indices for an array of two or more dimensions,
// p at the '('; false when an index is not lone. *end gets the ')'.
bool lone_offset(const Variant* a, const uint8_t* p, int32_t* out, const uint8_t** end) {
    const int dims = a->dims;
    int32_t values[VARIANT_MAX_DIMS];
    for (int d = 0;; ++d, p += 7) {
        if (!lone_index(p + 1, &values[d])) return false;
        if (d + 1 == dims) {
            if (p[6] != BC_RPR) return false;
            break;
        }
        if (p[6] != BC_SEP || p[7] != ',') return false;
    }
    // Row-major order, worked out from the first index on: the same sum of each index's
    // part times the extents after it, in the same 32-bit arithmetic as element_access.
    const ArrayBounds* b = value_bounds(a);
    uint32_t offset = static_cast<uint32_t>(values[0]) - static_cast<uint32_t>(b->lower[0]);
    for (int d = 1; d < dims; ++d) {
        int32_t n = b->upper[d] - b->lower[d];
        offset = offset * static_cast<uint32_t>((n < 0 ? -n : n) + 1) +
                 (static_cast<uint32_t>(values[d]) - static_cast<uint32_t>(b->lower[d]));
    }
    *out = static_cast<int32_t>(offset);
    *end = p + 6;
    return true;
}
}  // namespace

Variant* ref_simple_element(int32_t var, uint32_t at, uint32_t* end) {
    Variant* a = exec.vars[var];
    if (a->type != VT_ARRAY || a->dims < 1 || at + 7u * a->dims + 1 >= exec.code_size) return nullptr;
    const uint8_t* p = exec.code + at;
    int32_t offset;
    const uint8_t* rpr = p + 6;
    if (a->dims == 1) {
        if (p[6] != BC_RPR || !lone_index(p + 1, &offset)) return nullptr;
        offset = static_cast<int32_t>(static_cast<uint32_t>(offset) - static_cast<uint32_t>(value_lower(a)[0]));
    } else if (!lone_offset(a, p, &offset, &rpr)) {
        return nullptr;
    }
    if (rpr[1] == BC_LPR || static_cast<uint32_t>(offset) >= static_cast<uint32_t>(a->size)) return nullptr;
    *end = static_cast<uint32_t>(rpr + 1 - exec.code);
    last_ref.var = var;
    last_ref.depth = 1;
    last_ref.offsets[0] = offset;
    return &a->a[offset];
}

namespace {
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
        uint32_t end;
        if (Variant* e = ref_simple_element(index, exec.pc, &end)) {
            exec.pc = end;
            return e;
        }
        LastRef path;
        path.var = index;
        path.depth = 0;
        Variant* e = element_access(v, quiet, &path);
        last_ref_copy(&last_ref, path);
        return e;
    }
    if (!quiet) err_eval_not_array();
    return quiet ? nullptr : v;
}
}  // namespace

Variant* fetch_var_ref() {
    // A plain variable, the most frequent case, without the general checks.
    const uint8_t* p = exec.code + exec.pc;
    if (exec.pc + 6 <= exec.code_size && p[0] == BC_VAR && p[5] != BC_LPR) {
        int32_t index;
        memcpy(&index, p + 1, 4);
        if (static_cast<uint32_t>(index) < static_cast<uint32_t>(exec.var_count)) {
            exec.pc += 5;
            last_ref.var = index;
            last_ref.depth = 0;
            return exec.vars[index];
        }
    }
    return resolve(false);
}

int next_is_var() {
    uint32_t start = exec.pc;
    // A plain variable needs no resolving: it is lone when an end of the item follows it.
    if (start + 6 <= exec.code_size && exec.code[start] == BC_VAR && exec.code[start + 5] != BC_LPR) {
        const uint8_t after = exec.code[start + 5];
        if (!bc_is_terminator[after] && after != BC_RPR) return 0;
        int32_t index;
        memcpy(&index, exec.code + start + 1, 4);
        return index >= 0 && index < exec.var_count && exec.vars[index] && run_state == 0;
    }
    LastRef saved = last_ref;
    int result = 0;
    if (peek_byte() == BC_VAR) {
        Variant* v = resolve(true);
        uint8_t c = peek_byte();
        result = v && run_state == 0 && (bc_is_terminator[c] || c == BC_RPR);
    }
    last_ref = saved;
    exec.pc = start;
    return result;
}

bool last_ref_was_element() { return last_ref.depth > 0; }

void last_ref_save(RefPath* path) { last_ref_copy(path, last_ref); }

Variant* refetch_last_ref() { return refetch_ref(&last_ref); }

Variant* refetch_ref(const RefPath* path) {
    Variant* v = exec.vars[path->var];
    if (path->depth > REF_PATH_MAX) {
        err_internal_syntax(EXEC_MODULE, 4);
        return nullptr;
    }
    for (int i = 0; i < path->depth; ++i) {
        if (v->type != VT_ARRAY) {
            err_eval_not_array();
            return nullptr;
        }
        if (static_cast<uint32_t>(path->offsets[i]) >= static_cast<uint32_t>(v->size)) {
            err_array_index_range();
            return nullptr;
        }
        v = &v->a[path->offsets[i]];
    }
    return v;
}
