#include <cstring>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "executor/text_piece.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {
// Whether the code at q may run user code, change a variable or read the target: a user
// routine, an impure function or the target variable. The operand is then left to the
// general path.
bool impure_code(const uint8_t* code, uint32_t q, uint32_t size, int32_t target) {
    const uint8_t c = code[q];
    if (c == BC_EOC || c == BC_TLN || c == BC_UDF || c == BC_EXF) return true;
    if (c != BC_VAR && c != BC_BIF) return false;
    if (q + 5 > size) return true;
    int32_t n;
    memcpy(&n, code + q + 1, 4);
    return c == BC_VAR ? n == target : !text_pure_function(n);
}

bool ends_statement(uint8_t c) { return c == BC_EOC || c == BC_TLN; }

// Where the operand that starts at 'from' ends. Behind the target: the offset of the
// BC_POP_LEFT of "operand BC_POP_LEFT BC_ADD '+'" closing the statement. In front of it: the
// offset of the BC_PUSH_RESULT of "operand BC_PUSH_RESULT target BC_POP_LEFT BC_ADD '+'"
// closing it. 0 when the operand may run user code, names the target, or the statement has
// another shape.
uint32_t operand_end(uint32_t from, int32_t target, bool front) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    int depth = 0;
    uint32_t q = from;
    while (q < size) {
        const uint8_t c = code[q];
        if (front && c == BC_PUSH_RESULT && depth == 0 && q > from && q + 9 < size && code[q + 1] == BC_VAR &&
            code[q + 6] == BC_POP_LEFT && code[q + 7] == BC_ADD && code[q + 8] == '+' &&
            ends_statement(code[q + 9])) {
            int32_t n;
            memcpy(&n, code + q + 2, 4);
            return n == target ? q : 0;
        }
        if (impure_code(code, q, size, target)) return 0;
        if (c == BC_POP_LEFT) {
            if (depth > 0) {
                --depth;
            } else {
                if (front || q + 3 >= size || code[q + 1] != BC_ADD || code[q + 2] != '+') return 0;
                return ends_statement(code[q + 3]) ? q : 0;
            }
        } else if (c == BC_PUSH_RESULT) {
            ++depth;
        }
        const int32_t step = bc_instr_length(code + q);
        if (step <= 0) return 0;
        q += static_cast<uint32_t>(step);
    }
    return 0;
}

// What the scans found per statement, found again by code offset: statements run many
// times over. Emptied whenever a program image is set up.
struct OperandShape {
    uint32_t end;    // the scan's result, 0: the general path
    PieceKind kind;  // the operand as a piece, when it is one
};
constexpr uint32_t SHAPE_SLOTS = 256;
struct ShapeCache {
    uint32_t key[SHAPE_SLOTS];  // operand offset * 2 + 1 (+ 1 for a front operand), 0 when empty
    OperandShape shape[SHAPE_SLOTS];
};
ShapeCache shapes;

OperandShape shape_of(uint32_t from, int32_t target, bool front) {
    const uint32_t k = from % SHAPE_SLOTS;
    const uint32_t key = from * 2 + 1 + (front ? 1 : 0);
    if (shapes.key[k] == key) return shapes.shape[k];
    OperandShape shape;
    shape.end = operand_end(from, target, front);
    shape.kind = shape.end ? text_piece_kind(exec.code, from, shape.end) : PieceKind::None;
    shapes.key[k] = key;
    shapes.shape[k] = shape;
    return shape;
}

// The length of a text that may have been built here, without measuring it again: a text
// grown a piece at a time would otherwise cost its whole length on every piece.
size_t joined_length(const char* s) {
    const size_t n = tmp_noted_text_length(s);
    return n != SIZE_MAX && s[n] == 0 ? n : strlen(s);
}

// The text of v becomes its own text with piece before (front) or after it.
void join_piece(Variant* v, size_t ln, std::string_view piece, bool front) {
    const size_t rn = piece.size();
    if (!value_text_fits(ln + rn)) return;
    char* text = static_cast<char*>(tmp_realloc(v->s, ln + rn + 1));
    if (front) {
        memmove(text + rn, text, ln + 1);
        if (rn) memcpy(text, piece.data(), rn);
    } else {
        if (rn) memcpy(text + ln, piece.data(), rn);
        text[ln + rn] = 0;
    }
    v->s = text;
    v->size = static_cast<int32_t>(ln + rn + 1);
    v->dims = 0;
    v->konst = 0;
    tmp_note_text_length(text, ln + rn);
}
}  // namespace

void let_append_reset() {
    shapes = ShapeCache{};
    text_piece_forget();
}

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
    const OperandShape shape = shape_of(pc + 8, target, false);
    if (shape.end == 0) return false;

    // While the operand is worked out the general path holds a copy of the target.
    const size_t ln = joined_length(v->s);
    memmgr_count_held(static_cast<int64_t>(ln + 1));
    exec.pc = pc + 8;
    TextPiece piece;
    if (shape.kind != PieceKind::None && text_piece_take(shape.kind, v, &piece)) {
        memmgr_count_held(-static_cast<int64_t>(ln + 1));
        if (run_state) return true;
        exec.pc = shape.end + 3;
        // The peak of the general path: the copy of the target, the operand and the joined
        // text, all held at once.
        memmgr_count_transient(ln + 1 + piece.held + ln + piece.text.size() + 1);
        join_piece(v, ln, piece.text, false);
        return true;
    }
    Variant value;
    expr_evaluate_operand(&value);
    memmgr_count_held(-static_cast<int64_t>(ln + 1));
    if (run_state || exec.pc != shape.end) {
        if (!run_state) err_internal_syntax(EXEC_MODULE, 23);
        value_drop(&value);
        return true;
    }
    exec.pc = shape.end + 3;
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
    memmgr_count_transient(ln + 1 + ln + rn + 1);
    join_piece(v, ln, std::string_view(value.s, rn), false);
    v->dims = value.dims;
    value_drop(&value);
    return true;
}

// var = piece + var, the piece a text operand that needs no value record of its own.
bool let_prepend_text(Variant* v, uint32_t at) {
    const uint8_t* code = exec.code;
    const uint32_t pc = exec.pc;
    if (v->type != VT_STR || !v->s || at + 5 != pc || pc + 2 >= exec.code_size || code[at] != BC_VAR ||
        code[pc] != BC_CMP || code[pc + 1] != '=')
        return false;
    int32_t target;
    memcpy(&target, code + at + 1, 4);
    if (static_cast<uint32_t>(target) >= static_cast<uint32_t>(exec.var_count) || exec.vars[target] != v)
        return false;
    const OperandShape shape = shape_of(pc + 2, target, true);
    if (shape.end == 0 || shape.kind == PieceKind::None) return false;
    exec.pc = pc + 2;
    TextPiece piece;
    if (!text_piece_take(shape.kind, v, &piece)) {
        exec.pc = pc;
        return false;
    }
    if (run_state) return true;
    exec.pc = shape.end + 9;
    // The peak of the general path: the operand, the copy of the target and the joined text.
    const size_t ln = joined_length(v->s), rn = piece.text.size();
    memmgr_count_transient(piece.held + ln + 1 + rn + ln + 1);
    join_piece(v, ln, piece.text, true);
    return true;
}
