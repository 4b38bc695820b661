#include <cmath>
#include <cstring>

#include "compiler/keywords.h"
#include "executor/builtin.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/expr_ops.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {
constexpr uint32_t WORK_GROWTH = 64;

// The evaluator's work stack, shared by all nested evaluations.
struct WorkStack {
    Variant* items;  // cap records
    uint32_t cap;
    uint32_t sp;     // next free record
};
WorkStack work;

// Codes that end an expression where an operand or operator is expected.
struct TerminatorTable {
    bool is[256];
    constexpr TerminatorTable() : is() {
        const uint8_t codes[] = {BC_EOC,   BC_TLN,      BC_SEP,   BC_FILLED, BC_COLOR,     BC_USE,
                                 BC_TO,    BC_FORIN,    BC_STEP,  BC_FORSEP, BC_INPUTSEP, BC_INPUT,
                                 BC_OUTPUT, BC_APPENDSEP, BC_AS,  BC_USING,  BC_THEN,     BC_DO};
        for (uint8_t c : codes) is[c] = true;
    }
};
constexpr TerminatorTable terminators;

// After a push the next code loads the register again, so the register may be moved.
inline bool loads_register(uint8_t c) {
    return c == BC_VAR || c == BC_I32 || c == BC_R64 || c == BC_STR || c == BC_BIF || c == BC_UDF ||
           c == BC_EXF || c == BC_LPR;
}

void work_grow() {
    uint32_t cap = work.cap + WORK_GROWTH;
    auto* items = static_cast<Variant*>(TMP_ALLOC(sizeof(Variant) * cap));
    if (work.items) {
        memcpy(static_cast<void*>(items), work.items, sizeof(Variant) * work.cap);
        TMP_FREE(work.items);
    }
    work.items = items;
    work.cap = cap;
}

inline void put_int(Variant* r, int32_t i) {
    r->type = VT_INT;
    r->konst = 0;
    r->i = i;
}
inline void put_real(Variant* r, double x) {
    r->type = VT_REAL;
    r->konst = 0;
    r->r = x;
}

// Both operands integers; false when the pair needs the general path.
[[gnu::always_inline]] inline bool int_binop(uint8_t op, uint8_t sub, int32_t a, int32_t b, Variant* out) {
    switch (op) {
    case BC_ADD: {
        uint32_t x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
        put_int(out, static_cast<int32_t>(sub == '-' ? x - y : x + y));
        return true;
    }
    case BC_MUL:
        switch (sub) {
        case '*':
            put_real(out, static_cast<double>(a) * static_cast<double>(b));
            return true;
        case 'M':
        case '%':
        case '\\': {
            if (b == 0) return false;
            int64_t q = static_cast<int64_t>(a) / b;
            put_int(out, sub == '\\' ? static_cast<int32_t>(static_cast<uint32_t>(q))
                                      : static_cast<int32_t>(static_cast<int64_t>(a) - q * b));
            return true;
        }
        case '/':
            if (b == 0) return false;
            put_real(out, static_cast<double>(a) / static_cast<double>(b));
            return true;
        default:
            if (b == 0) return false;
            op_mul_numbers(a, b, out, sub);
            return true;
        }
    case BC_CMP: {
        if (sub == 'I' || sub == 'W') return false;
        // The true order, also for integers more than 2^31 apart.
        put_int(out, op_cmp_result((a > b) - (a < b), sub));
        return true;
    }
    case BC_LOG:
        put_int(out, op_log_ints(a, b, sub));
        return true;
    case BC_POW:
        put_real(out, std::pow(static_cast<double>(a), static_cast<double>(b)));
        return true;
    default:
        return false;
    }
}

// Numbers, at least one of them real.
[[gnu::always_inline]] inline bool real_binop(uint8_t op, uint8_t sub, const Variant* l, const Variant* r,
                                              Variant* out) {
    double a = l->type == VT_INT ? l->i : l->r;
    double b = r->type == VT_INT ? r->i : r->r;
    switch (op) {
    case BC_ADD:
        put_real(out, sub == '-' ? a - b : a + b);
        return true;
    case BC_MUL:
        if (sub == '*') {
            put_real(out, a * b);
            return true;
        }
        if (b == 0) return false;
        if (sub == 'M' || sub == '%' || sub == '\\') {
            // As op_mul_numbers works them out. A divisor whose integer part is zero goes to the
            // general path, which raises the error once and ends the expression there.
            int32_t x = num_to_int32(a), y = num_to_int32(b);
            if (y == 0) return false;
            int64_t q = static_cast<int64_t>(x) / y;
            put_int(out, sub == '\\' ? static_cast<int32_t>(static_cast<uint32_t>(q))
                                      : static_cast<int32_t>(static_cast<int64_t>(x) - q * y));
            return true;
        }
        op_mul_numbers(a, b, out, sub);
        return true;
    case BC_CMP: {
        if (sub == 'I' || sub == 'W') return false;
        // The sign of the difference: for two doubles that is their order.
        put_int(out, op_cmp_result((a > b) - (a < b), sub));
        return true;
    }
    case BC_POW:
        put_real(out, std::pow(a, b));
        return true;
    default:
        return false;
    }
}

// The operators with both operands numbers: out (which may be either operand) gets l op r.
// False when the pair needs the general path (strings, arrays, an integer division by zero).
[[gnu::always_inline]] inline bool fast_binop(uint8_t op, uint8_t sub, const Variant* l, const Variant* r,
                                              Variant* out) {
    if (l->type == VT_INT && r->type == VT_INT) return int_binop(op, sub, l->i, r->i, out);
    if (!value_is_number(l) || !value_is_number(r)) return false;
    return real_binop(op, sub, l, r, out);
}

// V(i) of a one-dimensional array with a lone integer constant or numeric variable as the
// index (p is at the '('); null when another path is needed. The evaluator only reads the
// element, so the last reference is left as it is.
inline const Variant* vector_element(const Variant* a, const uint8_t* p) {
    if (a->type != VT_ARRAY || a->dims != 1 || p[6] != BC_RPR || p[7] == BC_LPR) return nullptr;
    int32_t n;
    memcpy(&n, p + 2, 4);
    int32_t i;
    if (p[1] == BC_I32) {
        i = n;
    } else if (p[1] == BC_VAR && static_cast<uint32_t>(n) < static_cast<uint32_t>(exec.var_count)) {
        const Variant* x = exec.vars[n];
        if (x->type == VT_INT) i = x->i;
        else if (x->type == VT_REAL) i = num_to_int32(x->r);
        else return nullptr;
    } else {
        return nullptr;
    }
    uint32_t offset = static_cast<uint32_t>(i) - static_cast<uint32_t>(value_lower(a)[0]);
    if (offset >= static_cast<uint32_t>(a->size)) return nullptr;
    return &a->a[offset];
}

// V(i + k) or V(i - k): a numeric variable and an integer constant (p at the '('), the index
// worked out as the evaluator would; null when another path is needed.
inline const Variant* vector_element_offset(const Variant* a, const uint8_t* p) {
    if (a->type != VT_ARRAY || a->dims != 1 || p[1] != BC_VAR || p[6] != BC_PUSH_RESULT || p[7] != BC_I32 ||
        p[12] != BC_POP_LEFT || p[13] != BC_ADD || (p[14] != '+' && p[14] != '-') || p[15] != BC_RPR ||
        p[16] == BC_LPR)
        return nullptr;
    int32_t n, k;
    memcpy(&n, p + 2, 4);
    memcpy(&k, p + 8, 4);
    if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return nullptr;
    const Variant* x = exec.vars[n];
    int32_t i;
    if (x->type == VT_INT) {
        uint32_t u = static_cast<uint32_t>(x->i), w = static_cast<uint32_t>(k);
        i = static_cast<int32_t>(p[14] == '-' ? u - w : u + w);
    } else if (x->type == VT_REAL) {
        i = num_to_int32(p[14] == '-' ? x->r - k : x->r + k);
    } else {
        return nullptr;
    }
    uint32_t offset = static_cast<uint32_t>(i) - static_cast<uint32_t>(value_lower(a)[0]);
    if (offset >= static_cast<uint32_t>(a->size)) return nullptr;
    return &a->a[offset];
}

// An operand the evaluator reads without its dispatch: an integer constant, a variable, or an
// element of a vector indexed as vector_element or vector_element_offset take it. p is at the
// operand's code; returns the code after it (*out the value, tmp holding a constant), or null.
inline const uint8_t* quick_operand(const uint8_t* p, Variant* tmp, const Variant** out) {
    int32_t n;
    memcpy(&n, p + 1, 4);
    if (p[0] == BC_I32) {
        tmp->type = VT_INT;
        tmp->i = n;
        *out = tmp;
        return p + 5;
    }
    if (p[0] != BC_VAR || static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return nullptr;
    const Variant* v = exec.vars[n];
    if (p[5] != BC_LPR) {
        *out = v;
        return p + 5;
    }
    if ((*out = vector_element(v, p + 5)) != nullptr) return p + 12;
    if ((*out = vector_element_offset(v, p + 5)) != nullptr) return p + 21;
    return nullptr;
}

// "operand PUSH operand POP op" closing the expression, both operands numbers: the value the
// evaluator would give, at once. False, with nothing done, when the general path is needed.
bool quick_pair(Variant* r) {
    const uint32_t pc = exec.pc;
    if (pc + 48 > exec.code_size || !work.items || work.sp + 1 >= work.cap) return false;
    const uint8_t* code = exec.code;
    Variant lc, rc;
    const Variant *l, *rv;
    const uint8_t* a = quick_operand(code + pc, &lc, &l);
    if (!a || a[0] != BC_PUSH_RESULT || !value_is_number(l)) return false;
    const uint8_t* b = quick_operand(a + 1, &rc, &rv);
    if (!b || b[0] != BC_POP_LEFT || (!terminators.is[b[3]] && b[3] != BC_RPR)) return false;
    const uint8_t op = b[1];
    if (op != BC_CMP && op != BC_ADD && op != BC_MUL) return false;
    if (!fast_binop(op, b[2], l, rv, r)) return false;
    exec.pc = static_cast<uint32_t>(b + 3 - code);
    return true;
}

// text + text: l is a temporary of the work stack, so r's text is appended to it in place.
bool join_texts(Variant* l, Variant* r) {
    if (l->type != VT_STR || r->type != VT_STR || !l->s || !r->s) return false;
    size_t ln = strlen(l->s), rn = strlen(r->s);
    if (ln + rn > VARIANT_TEXT_MAX) return false;  // the general path refuses it
    // The peak stays that of a joined text taken while both operands are held.
    memmgr_count_transient(ln + rn + 1);
    if (rn > ln) {
        // The longer text's block is the one most likely to have room to grow.
        char* text = static_cast<char*>(tmp_realloc(r->s, ln + rn + 1));
        memmove(text + ln, text, rn + 1);
        memcpy(text, l->s, ln);
        r->s = text;
        value_release(l);
    } else {
        char* text = static_cast<char*>(tmp_realloc(l->s, ln + rn + 1));
        memcpy(text + ln, r->s, rn + 1);
        value_release(r);
        r->s = text;
        put_int(l, 0);
    }
    r->type = VT_STR;
    r->konst = 0;
    r->size = static_cast<int32_t>(ln + rn + 1);
    return true;
}

// left + v with v a text variable: v's text goes straight onto the end of left's block (a
// temporary of the work stack), without the copy of v the register would take first. r is
// the register, still a number; it gets the joined text and left becomes the integer 0.
bool join_onto_left(Variant* l, const Variant* v, Variant* r) {
    if (l->type != VT_STR || !l->s || !v->s || (r->type != VT_INT && r->type != VT_REAL)) return false;
    size_t ln = strlen(l->s), rn = strlen(v->s);
    if (ln + rn > VARIANT_TEXT_MAX) return false;  // the general path refuses it
    // The peak stays that of the copy of v and the joined text taken while both are held.
    memmgr_count_transient(rn + 1 + ln + rn + 1);
    char* text;
    if (rn > ln) {
        // A short left text (a character put in front) would outgrow its block's size class.
        text = static_cast<char*>(TMP_ALLOC(ln + rn + 1));
        memcpy(text, l->s, ln);
        TMP_FREE(l->s);
    } else {
        text = static_cast<char*>(tmp_realloc(l->s, ln + rn + 1));
    }
    memcpy(text + ln, v->s, rn + 1);
    r->type = VT_STR;
    r->konst = 0;
    r->dims = v->dims;
    r->size = static_cast<int32_t>(ln + rn + 1);
    r->s = text;
    put_int(l, 0);
    return true;
}

// The general path of a binary operator: out = l op r, then l is released.
void slow_binop(uint8_t op, uint8_t sub, Variant* l, Variant* r) {
    if (op == BC_ADD && sub == '+' && join_texts(l, r)) return;
    switch (op) {
    case BC_ADD:
        op_add(l, r, sub);
        break;
    case BC_MUL:
        op_mul(l, r, sub);
        break;
    case BC_CMP:
        op_cmp(l, r, sub);
        break;
    case BC_LOG:
        op_log(l, r, sub);
        break;
    case BC_POW: {
        double a = value_as_real(l), b = value_as_real(r);
        value_drop(r);
        put_real(r, std::pow(a, b));
        break;
    }
    default:
        break;
    }
    value_drop(l);
}

}  // namespace

// The call binds straight into the parameters where it can; a poll that is due is left to
// the loop, before the call.
void expr_call_function(Variant* r) {
    exec.pc += 1;
    if (!exec_poll_due && fast_call_function()) {
        exec_loop(EXEC_BODY_RESULT);
    } else {
        exec.pc -= 1;
        exec_loop(1);
    }
    Variant* value = routine_take_result();
    if (run_state) {
        if (value) exec_value_delete(value);
        return;
    }
    if (!value) {
        // EXIT FUNC leaves the result on the stack.
        ExecNode n;
        stack_pop(&n);
        if (n.kind != BC_RET) {
            if (n.kind != NODE_NONE) err_stack_mess();
            return;
        }
        value = n.p;
    }
    value_drop(r);
    *r = *value;
    r->konst = 0;
    if (value->type == VT_STR || value->type == VT_ARRAY) value_reset(value);  // r owns it now
    exec_value_delete(value);
}

int is_expr_terminator(uint8_t code) { return terminators.is[code]; }

void expr_work_init() {
    expr_work_free();
    let_append_reset();
    work_grow();
    fast_build();
}

void expr_work_free() {
    fast_free();
    if (!work.items) return;
    for (uint32_t i = 0; i < work.sp; ++i) value_drop(&work.items[i]);
    TMP_FREE(work.items);
    work = WorkStack{};
}

namespace {
void evaluate_general(Variant* r, bool operand_only, uint32_t pushed = 0, int level = 0);
}  // namespace

void expr_evaluate(Variant* r) {
    put_int(r, 0);
    const uint8_t* code = exec.code;
    uint32_t pc = exec.pc;
    // A lone integer constant or numeric variable (a LET value, an index, a limit).
    if (pc + 5 < exec.code_size && (bc_is_terminator[code[pc + 5]] || code[pc + 5] == BC_RPR)) {
        int32_t n;
        memcpy(&n, code + pc + 1, 4);
        if (code[pc] == BC_I32) {
            r->i = n;
            exec.pc = pc + 5;
            return;
        }
        if (code[pc] == BC_VAR && static_cast<uint32_t>(n) < static_cast<uint32_t>(exec.var_count) &&
            value_is_number(exec.vars[n])) {
            r->type = exec.vars[n]->type;
            r->r = exec.vars[n]->r;
            exec.pc = pc + 5;
            return;
        }
    }
    // A lone element V(i) of a vector holding a number.
    if (pc + 12 < exec.code_size && code[pc] == BC_VAR && code[pc + 5] == BC_LPR &&
        (bc_is_terminator[code[pc + 12]] || code[pc + 12] == BC_RPR)) {
        int32_t n;
        memcpy(&n, code + pc + 1, 4);
        const Variant* e;
        if (static_cast<uint32_t>(n) < static_cast<uint32_t>(exec.var_count) &&
            (e = vector_element(exec.vars[n], code + pc + 5)) != nullptr && value_is_number(e)) {
            r->type = e->type;
            r->r = e->r;
            exec.pc = pc + 12;
            return;
        }
    }
    if (fast_value_at(pc, r)) return;
    evaluate_general(r, false);
}

bool expr_evaluate_pair(Variant* r) { return quick_pair(r); }

void expr_work_push(const Variant* number) {
    if (!work.items) work_grow();
    if (work.sp + 1 >= work.cap) work_grow();
    work.items[work.sp++] = *number;
}

void expr_work_insert(const Variant* number, int above) {
    expr_work_push(number);
    Variant* top = &work.items[work.sp - 1];
    std::memmove(static_cast<void*>(top - above + 1), top - above, sizeof(Variant) * static_cast<size_t>(above));
    top[-above] = *number;
}

void expr_work_drop() {
    // A CHAIN inside a call starts the work stack afresh: nothing is left to take off.
    if (work.sp > 0) --work.sp;
}

void expr_evaluate_from(Variant* r, uint32_t pc, int pushed, int level) {
    exec.pc = pc;
    evaluate_general(r, false, static_cast<uint32_t>(pushed), level);
}

void expr_evaluate_operand(Variant* r) {
    // A placeholder takes the slot of the left operand, so the work stack grows as it would.
    if (!work.items) work_grow();
    if (work.sp + 1 >= work.cap) work_grow();
    put_int(&work.items[work.sp++], 0);
    put_int(r, 0);
    evaluate_general(r, true);
    --work.sp;
}

bool expr_number_op(uint8_t op, uint8_t sub, const Variant* l, const Variant* r, Variant* out) {
    return fast_binop(op, sub, l, r, out);
}

void expr_add(Variant* left, Variant* r) {
    if (fast_binop(BC_ADD, '+', left, r, r)) return;
    slow_binop(BC_ADD, '+', left, r);
}

namespace {
// operand_only: a BC_POP_LEFT with nothing pushed by this call ends the evaluation there.
// An evaluation taken up in the middle of its expression finds the pushed operands on the
// work stack and level parentheses open.
void evaluate_general(Variant* r, bool operand_only, uint32_t pushed, int level) {
    const uint8_t* code = exec.code;
    uint32_t pc = exec.pc;
    if (!work.items) work_grow();
    const uint32_t sp0 = work.sp - pushed;
    Variant* left = nullptr;

    static const void* const dispatch[256] = {
#define D(n) &&op_default
        D(0), D(1), D(2), D(3), D(4), D(5), D(6), D(7), D(8), D(9), D(10), D(11), D(12), D(13), D(14), D(15),
        D(16), D(17), D(18), D(19), D(20), D(21), D(22), D(23), D(24), D(25), D(26), D(27), D(28), D(29),
        D(30), D(31), D(32), D(33), D(34), D(35), D(36), D(37), D(38), D(39), D(40), D(41), D(42), D(43),
        D(44), D(45), D(46), D(47), D(48), D(49), D(50), D(51), D(52), D(53), D(54), D(55), D(56), D(57),
        D(58), D(59), D(60), D(61), D(62), D(63), D(64), D(65), D(66), D(67), D(68), D(69), D(70), D(71),
        D(72), D(73), D(74), D(75), D(76), D(77), D(78), D(79), D(80), D(81), D(82), D(83), D(84), D(85),
        D(86), D(87), D(88), D(89), D(90), D(91), D(92), D(93), D(94), D(95), D(96), D(97), D(98), D(99),
        D(100), D(101), D(102), D(103), D(104), D(105), D(106), D(107), D(108), D(109), D(110), D(111),
        D(112), D(113), D(114), D(115), D(116), D(117), D(118), D(119), D(120), D(121), D(122), D(123),
        D(124), D(125), D(126), D(127), D(128), D(129), D(130), D(131), D(132), D(133), D(134), D(135),
        D(136), D(137), D(138), D(139), D(140), D(141), D(142), D(143), D(144), D(145), D(146), D(147),
        D(148), D(149), D(150), D(151), D(152), D(153), D(154), D(155), D(156), D(157), D(158), D(159),
        D(160), D(161), D(162), D(163), D(164), D(165), D(166), D(167), D(168), D(169), D(170), D(171),
        D(172), D(173), D(174), D(175), D(176), D(177), D(178), D(179), D(180), D(181), D(182), D(183),
        D(184), D(185), D(186), D(187), D(188), D(189), D(190), D(191), D(192), D(193), D(194), D(195),
        D(196), D(197), D(198), D(199), D(200), D(201), D(202), D(203), D(204), D(205), D(206), D(207),
        D(208), D(209), D(210), D(211), D(212), D(213), D(214), D(215), D(216), D(217), D(218), D(219),
        D(220), D(221), D(222), D(223), D(224), D(225), D(226), D(227), D(228), D(229), D(230), D(231),
        D(232), D(233), D(234), D(235), D(236), D(237), D(238), D(239), D(240), D(241), D(242), D(243),
        D(244), D(245), D(246), D(247), D(248), D(249), D(250), D(251), D(252), D(253), D(254), D(255),
#undef D
    };
    static bool filled = false;
    static const void* table[256];
    if (!filled) {
        for (int i = 0; i < 256; ++i) table[i] = dispatch[i];
        table[BC_I32] = &&op_i32;
        table[BC_R64] = &&op_r64;
        table[BC_STR] = &&op_str;
        table[BC_VAR] = &&op_var;
        table[BC_PUSH_RESULT] = &&op_push;
        table[BC_POP_LEFT] = &&op_pop;
        table[BC_LPR] = &&op_lpr;
        table[BC_RPR] = &&op_rpr;
        table[BC_ADD] = &&op_binary;
        table[BC_MUL] = &&op_binary;
        table[BC_POW] = &&op_binary;
        table[BC_LOG] = &&op_binary;
        table[BC_CMP] = &&op_binary;
        table[BC_UNR] = &&op_unary;
        table[BC_BIF] = &&op_bif;
        table[BC_UDF] = &&op_udf;
        table[BC_EXF] = &&op_exf;
        filled = true;
    }
#define NEXT goto* table[code[pc++]]

    NEXT;

op_i32: {
    int32_t v;
    memcpy(&v, code + pc, 4);
    pc += 4;
    value_drop(r);
    put_int(r, v);
    NEXT;
}
op_r64: {
    double v;
    memcpy(&v, code + pc, 8);
    pc += 8;
    value_drop(r);
    put_real(r, v);
    NEXT;
}
op_str: {
    int32_t n;
    memcpy(&n, code + pc, 4);
    pc += 4;
    value_drop(r);
    value_put_bytes(r, reinterpret_cast<const char*>(code + pc), n);
    r->size = n;
    pc += static_cast<uint32_t>(n);
    NEXT;
}
op_var: {
    int32_t index;
    memcpy(&index, code + pc, 4);
    const Variant* v;
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(exec.var_count)) {
        exec.pc = pc - 1;
        v = fetch_var_ref();
        pc = exec.pc;
        if (!v || run_state) goto done;
    } else if (code[pc + 4] != BC_LPR) {
        pc += 4;
        v = exec.vars[index];
        if (v->type == VT_STR && code[pc] == BC_POP_LEFT && code[pc + 1] == BC_ADD && code[pc + 2] == '+' &&
            work.sp > sp0 && join_onto_left(&work.items[work.sp - 1], v, r)) {
            left = &work.items[--work.sp];
            pc += 3;
            NEXT;
        }
    } else if ((v = vector_element(exec.vars[index], code + pc + 4)) != nullptr) {
        pc += 11;
    } else if ((v = vector_element_offset(exec.vars[index], code + pc + 4)) != nullptr) {
        pc += 20;
    } else if (uint32_t end; (v = ref_simple_element(index, pc + 4, &end)) != nullptr) {
        pc = end;
    } else {
        exec.pc = pc - 1;
        v = fetch_var_ref();
        pc = exec.pc;
        if (!v || run_state) goto done;
    }
    if (v->type == VT_INT || v->type == VT_REAL) {
        value_drop(r);
        r->type = v->type;
        r->konst = 0;
        r->r = v->r;
    } else {
        value_assign(r, v);
    }
    NEXT;
}
op_push: {
    // "register op simple-operand" is done at once, without the work stack.
    if (r->type == VT_INT || r->type == VT_REAL) {
        const uint8_t* p = code + pc;
        Variant rv;
        bool simple = false;
        if (p[0] == BC_I32 && p[5] == BC_POP_LEFT) {
            rv.type = VT_INT;
            memcpy(&rv.i, p + 1, 4);
            simple = true;
        } else if (p[0] == BC_VAR && p[5] == BC_POP_LEFT) {
            int32_t index;
            memcpy(&index, p + 1, 4);
            if (static_cast<uint32_t>(index) < static_cast<uint32_t>(exec.var_count)) {
                const Variant* v = exec.vars[index];
                rv.type = v->type;
                rv.r = v->r;
                simple = v->type == VT_INT || v->type == VT_REAL;
            }
        } else if (p[0] == BC_R64 && p[9] == BC_POP_LEFT) {
            rv.type = VT_REAL;
            memcpy(&rv.r, p + 1, 8);
            if (fast_binop(p[10], p[11], r, &rv, r)) {
                pc += 12;
                NEXT;
            }
        } else if (p[0] == BC_VAR && p[5] == BC_LPR) {
            // An element with lone indices: read where it is, as op_var would find it.
            int32_t index;
            memcpy(&index, p + 1, 4);
            const Variant* a;
            // Lone indices take 7 bytes a dimension, parentheses included: the operator
            // must follow them.
            if (static_cast<uint32_t>(index) < static_cast<uint32_t>(exec.var_count) &&
                (a = exec.vars[index])->type == VT_ARRAY && pc + 8 + 7u * a->dims < exec.code_size &&
                code[pc + 5 + 7u * a->dims] == BC_POP_LEFT) {
                const Variant* e;
                uint32_t end;
                if ((e = vector_element(a, p + 5)) != nullptr) end = pc + 12;
                else e = ref_simple_element(index, pc + 5, &end);
                if (e && value_is_number(e) && code[end] == BC_POP_LEFT &&
                    fast_binop(code[end + 1], code[end + 2], r, e, r)) {
                    pc = end + 3;
                    NEXT;
                }
            }
        }
        if (simple && fast_binop(p[6], p[7], r, &rv, r)) {
            pc += 8;
            NEXT;
        }
    }
    if (work.sp + 1 >= work.cap) work_grow();
    Variant* slot = &work.items[work.sp++];
    if (r->type == VT_INT || r->type == VT_REAL) {
        slot->type = r->type;
        slot->konst = 0;
        slot->r = r->r;
    } else if (loads_register(code[pc]) && r->type == VT_STR) {
        // Field by field: the register was just written, a whole-record copy would wait.
        slot->type = VT_STR;
        slot->konst = 0;
        slot->dims = r->dims;
        slot->size = r->size;
        slot->s = r->s;
        put_int(r, 0);
    } else if (loads_register(code[pc])) {
        *slot = *r;
        put_int(r, 0);
    } else {
        value_reset(slot);
        value_assign(slot, r);
    }
    NEXT;
}
op_pop:
    if (work.sp <= sp0) {
        if (operand_only) {
            --pc;
            goto done;
        }
        err_internal_syntax(EXEC_MODULE, 21);
        goto done;
    }
    left = &work.items[--work.sp];
    NEXT;
op_lpr:
    ++level;
    NEXT;
op_rpr:
    if (level > 0) {
        --level;
        NEXT;
    }
    --pc;
    goto done;
op_binary: {
    uint8_t op = code[pc - 1], sub = code[pc++];
    if (!left) {
        err_internal_syntax(EXEC_MODULE, 22);
        goto done;
    }
    if (fast_binop(op, sub, left, r, r)) NEXT;
    exec.pc = pc;
    slow_binop(op, sub, left, r);
    if (run_state) goto done;
    NEXT;
}
op_unary: {
    uint8_t sub = code[pc++];
    if (r->type == VT_INT && sub == '-') r->i = static_cast<int32_t>(0u - static_cast<uint32_t>(r->i));
    else if (r->type == VT_REAL && sub == '-') r->r = -r->r;
    else {
        op_unary(r, sub);
        if (run_state) goto done;
    }
    NEXT;
}
op_bif: {
    int32_t fn;
    memcpy(&fn, code + pc, 4);
    exec.pc = pc + 4;
    value_drop(r);
    builtin_call_function(fn, r);
    pc = exec.pc;
    code = exec.code;
    if (run_state) goto done;
    NEXT;
}
op_udf:
    exec.pc = pc - 1;
    expr_call_function(r);
    pc = exec.pc;
    code = exec.code;
    if (run_state || !code) goto done;
    NEXT;
op_exf:
    pc += 8;
    value_drop(r);
    NEXT;
op_default: {
    uint8_t op = code[pc - 1];
    --pc;
    if (!terminators.is[op]) {
        error_runtime("UNKNOWN FUNC=%d", op);
        ++pc;
    }
    goto done;
}
#undef NEXT
done:
    exec.pc = pc;
    while (work.sp > sp0) value_drop(&work.items[--work.sp]);
}
}  // namespace
