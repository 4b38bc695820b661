#include <cstring>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {
// Functions that only compute from their arguments: they run no user code and change no
// variable, so the target cannot change while the operand is worked out.
bool pure_function(int32_t fn) {
    switch (fn) {
    case BC_F_ASC: case BC_F_VAL: case BC_F_CHR: case BC_F_STR: case BC_F_LCASE: case BC_F_UCASE:
    case BC_F_LTRIM: case BC_F_RTRIM: case BC_F_TRIM: case BC_F_SPACE: case BC_F_STRING:
    case BC_F_LEFT: case BC_F_RIGHT: case BC_F_MID: case BC_F_INSTR: case BC_F_LEN:
    case BC_F_INT: case BC_F_ABS: case BC_F_FIX:
        return true;
    default:
        return false;
    }
}

// Where the operand that starts at 'from' ends: the offset of the BC_POP_LEFT of
// "operand BC_POP_LEFT BC_ADD '+'" closing the statement; 0 when the operand may run user
// code, names the target variable, or the statement has another shape.
uint32_t operand_end(uint32_t from, int32_t target) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    int depth = 0;
    uint32_t q = from;
    while (q < size) {
        const uint8_t c = code[q];
        if (c == BC_EOC || c == BC_TLN || c == BC_UDF || c == BC_EXF) return 0;
        if (c == BC_POP_LEFT) {
            if (depth > 0) {
                --depth;
            } else {
                if (q + 3 >= size || code[q + 1] != BC_ADD || code[q + 2] != '+') return 0;
                return code[q + 3] == BC_EOC || code[q + 3] == BC_TLN ? q : 0;
            }
        } else if (c == BC_PUSH_RESULT) {
            ++depth;
        } else if (c == BC_VAR || c == BC_BIF) {
            if (q + 5 > size) return 0;
            int32_t n;
            memcpy(&n, code + q + 1, 4);
            if (c == BC_VAR ? n == target : !pure_function(n)) return 0;
        }
        const int32_t step = bc_instr_length(code + q);
        if (step <= 0) return 0;
        q += static_cast<uint32_t>(step);
    }
    return 0;
}
// The outcome of operand_end per statement, found again by code offset: statements run
// many times over. Emptied whenever a program image is set up.
constexpr uint32_t SHAPE_SLOTS = 256;
struct ShapeCache {
    uint32_t from[SHAPE_SLOTS];  // operand offset + 1 the slot describes, 0 when empty
    uint32_t end[SHAPE_SLOTS];   // operand_end for it
};
ShapeCache shapes;

uint32_t operand_end_cached(uint32_t from, int32_t target) {
    const uint32_t k = from % SHAPE_SLOTS;
    if (shapes.from[k] == from + 1) return shapes.end[k];
    const uint32_t end = operand_end(from, target);
    shapes.from[k] = from + 1;
    shapes.end[k] = end;
    return end;
}
}  // namespace

void let_append_reset() { shapes = ShapeCache{}; }

// var = var + operand
bool let_append_text(Variant* v, uint32_t at) {
    const uint8_t* code = exec.code;
    const uint32_t pc = exec.pc;
    if (v->type != VT_STR || !v->s || at + 5 != pc || pc + 8 >= exec.code_size || code[at] != BC_VAR)
        return false;
    int32_t target, again;
    memcpy(&target, code + at + 1, 4);
    memcpy(&again, code + pc + 3, 4);
    if (static_cast<uint32_t>(target) >= static_cast<uint32_t>(exec.var_count) || exec.vars[target] != v ||
        code[pc] != BC_CMP || code[pc + 1] != '=' || code[pc + 2] != BC_VAR || again != target ||
        code[pc + 7] != BC_PUSH_RESULT)
        return false;
    // The operand must load the register first, so that the general path moves the copy of
    // the target onto the work stack instead of copying it twice.
    const uint8_t first = code[pc + 8];
    if (first != BC_VAR && first != BC_I32 && first != BC_R64 && first != BC_STR && first != BC_BIF &&
        first != BC_LPR)
        return false;
    const uint32_t end = operand_end_cached(pc + 8, target);
    if (end == 0) return false;

    // While the operand is worked out the general path holds a copy of the target.
    const size_t ln = strlen(v->s);
    memmgr_count_held(static_cast<int64_t>(ln + 1));
    exec.pc = pc + 8;
    Variant value;
    expr_evaluate_operand(&value);
    memmgr_count_held(-static_cast<int64_t>(ln + 1));
    if (run_state || exec.pc != end) {
        if (!run_state) err_internal_syntax(EXEC_MODULE, 23);
        value_drop(&value);
        return true;
    }
    exec.pc = end + 3;
    if (value.type != VT_STR || !value.s) {
        Variant left;
        value_reset(&left);
        value_assign(&left, v);
        expr_add(&left, &value);
        if (run_state) {
            value_drop(&value);
            return true;
        }
        value_move(v, &value);
        v->konst = 0;
        return true;
    }
    const size_t rn = strlen(value.s);
    // The peak of the general path: the copy of the target and the joined text, both held.
    memmgr_count_transient(ln + 1 + ln + rn + 1);
    char* text = static_cast<char*>(tmp_realloc(v->s, ln + rn + 1));
    memcpy(text + ln, value.s, rn + 1);
    v->s = text;
    v->size = static_cast<int32_t>(ln + rn + 1);
    v->dims = value.dims;
    v->konst = 0;
    value_drop(&value);
    return true;
}
