#include "executor/text_piece.h"

#include <algorithm>
#include <cstring>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/text_view.h"

namespace {
// Where the expression starting at q ends at depth 0: the offset of the BC_SEP or BC_RPR
// that closes it, or 0 when the code ends first, the expression is empty or something in it
// would end the evaluation early.
uint32_t item_end(const uint8_t* code, uint32_t q, uint32_t limit) {
    const uint32_t start = q;
    int depth = 0;
    while (q < limit) {
        const uint8_t c = code[q];
        if (depth == 0 && (c == BC_SEP || c == BC_RPR)) return q > start ? q : 0;
        // The evaluator would stop at any other end of an expression, at any depth.
        if (c != BC_SEP && is_expr_terminator(c)) return 0;
        if (c == BC_LPR) ++depth;
        else if (c == BC_RPR) --depth;
        const int32_t step = bc_instr_length(code + q);
        if (step <= 0) return 0;
        q += static_cast<uint32_t>(step);
    }
    return 0;
}

constexpr uint32_t ARGUMENT_SLOTS = 256;
struct ArgumentShapes {
    uint32_t key[ARGUMENT_SLOTS];  // pc + 1 the slot describes, 0 when empty
    uint32_t end[ARGUMENT_SLOTS];
    PieceKind kind[ARGUMENT_SLOTS];
};
ArgumentShapes argument_shapes;

int32_t code_int(const uint8_t* p) {
    int32_t n;
    memcpy(&n, p, 4);
    return n;
}

// A text variable of the table, other than the target; null otherwise.
const Variant* text_var(int32_t index, const Variant* target) {
    if (index < 0 || index >= exec.var_count) return nullptr;
    const Variant* v = exec.vars[index];
    return v != target && v->type == VT_STR && v->s ? v : nullptr;
}

// One argument of an argument list: its value, and in *records (when it is not null) the
// record the general path would take for it unless it is a lone variable.
void take_argument(Variant* value, int* records) {
    if (records && !next_is_var()) ++*records;
    value_reset(value);
    expr_evaluate(value);
}

bool take_chr(TextPiece* out) {
    exec.pc += 6;
    Variant arg;
    value_reset(&arg);
    expr_evaluate(&arg);
    int32_t n = run_state ? 0 : value_as_int(&arg);
    value_drop(&arg);
    if (run_state) return true;
    exec.pc += 1;
    // The general path holds its preset empty text and the result of two bytes.
    memmgr_count_transient(3);
    out->byte = static_cast<char>(n);
    out->text = std::string_view(&out->byte, out->byte ? 1 : 0);
    out->held = out->text.size() + 1;
    return true;
}

bool take_mid(const Variant* target, TextPiece* out) {
    const uint8_t* p = exec.code + exec.pc;
    const Variant* source = text_var(code_int(p + 7), target);
    if (!source) return false;
    exec.pc += 13;
    // Records matter only while the pool is short of the two the arguments may need.
    int records = 0;
    int* counted = exec_value_pool_count() < 2 ? &records : nullptr;
    Variant first, second;
    value_reset(&second);
    take_argument(&first, counted);
    bool has_len = false;
    if (!run_state && exec.code[exec.pc] == BC_SEP) {
        exec.pc += 2;
        take_argument(&second, counted);
        has_len = true;
    }
    int32_t start = 0, len = -1;
    if (!run_state) start = value_as_int(&first);
    if (!run_state && has_len && value_is_number(&second)) len = value_as_int(&second);
    value_drop(&first);
    value_drop(&second);
    if (run_state) return true;
    exec.pc += 1;
    const std::string_view s(source->s);
    // The figures of the general path: its argument table with the records of evaluated
    // arguments and the copy of the text, then that copy with the result.
    exec_value_pool_reserve(records);
    const std::string_view cut =
        start < 1 || static_cast<size_t>(start) > s.size() ? std::string_view() : text_mid(s, start, len);
    memmgr_count_transient(1 + std::max(ARG_TABLE_BYTES + s.size() + 1, s.size() + 1 + cut.size() + 1));
    if (start < 1 || static_cast<size_t>(start) > s.size()) {
        err_string_index_range();
        return true;
    }
    out->text = cut;
    out->held = cut.size() + 1;
    return true;
}
}  // namespace

bool text_pure_function(int32_t fn) {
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

PieceKind text_piece_argument(const uint8_t* code, uint32_t from, uint32_t size, uint32_t* end) {
    const uint32_t close = item_end(code, from, size);
    if (!close || code[close] != BC_RPR) return PieceKind::None;
    for (uint32_t q = from; q < close; q += static_cast<uint32_t>(bc_instr_length(code + q))) {
        const uint8_t c = code[q];
        if (c == BC_UDF || c == BC_EXF || (c == BC_BIF && !text_pure_function(code_int(code + q + 1))))
            return PieceKind::None;
    }
    *end = close;
    return text_piece_kind(code, from, close);
}

PieceKind text_piece_argument_at(uint32_t pc, uint32_t* end) {
    const uint32_t k = pc % ARGUMENT_SLOTS;
    if (argument_shapes.key[k] != pc + 1) {
        uint32_t close = 0;
        argument_shapes.kind[k] = text_piece_argument(exec.code, pc, exec.code_size, &close);
        argument_shapes.end[k] = close;
        argument_shapes.key[k] = pc + 1;
    }
    *end = argument_shapes.end[k];
    return argument_shapes.kind[k];
}

void text_piece_forget() { argument_shapes = ArgumentShapes{}; }

PieceKind text_piece_kind(const uint8_t* code, uint32_t from, uint32_t end) {
    if (end <= from) return PieceKind::None;
    const uint8_t* p = code + from;
    if (p[0] == BC_VAR) return from + 5 == end ? PieceKind::Var : PieceKind::None;
    if (p[0] == BC_STR) return from + 5 + static_cast<uint32_t>(code_int(p + 1)) == end ? PieceKind::Literal : PieceKind::None;
    if (p[0] != BC_BIF || from + 6 >= end || p[5] != BC_LPR) return PieceKind::None;
    const int32_t fn = code_int(p + 1);
    if (fn == BC_F_CHR) {
        const uint32_t close = item_end(code, from + 6, end);
        return close && code[close] == BC_RPR && close + 1 == end ? PieceKind::Chr : PieceKind::None;
    }
    if (fn != BC_F_MID || from + 13 >= end || p[6] != BC_VAR || p[11] != BC_SEP || p[12] != ',')
        return PieceKind::None;
    uint32_t close = item_end(code, from + 13, end);
    if (close && code[close] == BC_SEP) {
        if (code[close + 1] != ',') return PieceKind::None;
        close = item_end(code, close + 2, end);
    }
    return close && code[close] == BC_RPR && close + 1 == end ? PieceKind::Mid : PieceKind::None;
}

bool text_piece_take(PieceKind kind, const Variant* target, TextPiece* out) {
    const uint8_t* p = exec.code + exec.pc;
    switch (kind) {
    case PieceKind::Var: {
        const Variant* v = text_var(code_int(p + 1), target);
        if (!v) return false;
        exec.pc += 5;
        out->text = std::string_view(v->s);
        out->held = out->text.size() + 1;
        return true;
    }
    case PieceKind::Literal: {
        const int32_t n = code_int(p + 1);
        const char* bytes = reinterpret_cast<const char*>(p + 5);
        exec.pc += 5 + static_cast<uint32_t>(n);
        // A literal's text ends at its first zero byte, as once it is stored.
        out->text = std::string_view(bytes, strnlen(bytes, static_cast<size_t>(n)));
        out->held = static_cast<size_t>(n) + 1;
        return true;
    }
    case PieceKind::Chr:
        return take_chr(out);
    case PieceKind::Mid:
        return take_mid(target, out);
    default:
        return false;
    }
}
