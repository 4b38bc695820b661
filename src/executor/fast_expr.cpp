#include <algorithm>
#include <cstring>
#include <type_traits>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/fast_form.h"
#include "executor/fast_read.h"
#include "runtime/numconv.h"

namespace {
constexpr uint32_t BLOCK_NODES = 256;
// Nodes on the longest path of a tree: evaluation recurses along it, so a longer one (a sum
// of thousands of terms) is left to the evaluator, which needs no recursion for it.
constexpr uint16_t HEIGHT_MAX = 200;
constexpr int ELEMENT_NESTING_MAX = 16;  // elements whose index holds an element, and so on

// The height of a node over its operands; 0 when it is too high.
uint16_t height_over(const FastExpr* a, const FastExpr* b) {
    const uint16_t ha = a ? a->height : 0, hb = b ? b->height : 0;
    const uint16_t h = ha > hb ? ha : hb;
    return h < HEIGHT_MAX ? static_cast<uint16_t>(h + 1) : 0;
}

inline FastNum fail() { return FastNum{{0}, FAST_GIVE_UP}; }
inline double real_of(const FastNum& n) { return n.type == VT_INT ? n.i : n.r; }

// A variable's value when it holds a number.
inline FastNum number_of(const Variant* v) {
    if (v->type == VT_INT) return of_int(v->i);
    if (v->type == VT_REAL) return of_real(v->r);
    return fail();
}

FastNum ev_constant(const FastExpr* e) { return e->value; }

FastNum ev_variable(const FastExpr* e) { return number_of(exec.vars[e->var]); }

// An operand: constants and variables are read in place, the rest through their node.
[[gnu::always_inline]] inline FastNum operand(const FastExpr* e) {
    if (e->leaf == FAST_LEAF_VARIABLE) return number_of(exec.vars[e->var]);
    if (e->leaf == FAST_LEAF_CONSTANT) return e->value;
    return e->eval(e);
}

// A Variant with a number, for the evaluator's own operator code.
inline Variant variant_of(const FastNum& n) {
    Variant v{};
    v.type = static_cast<uint8_t>(n.type);
    if (n.type == VT_INT) v.i = n.i;
    else v.r = n.r;
    return v;
}

inline FastNum number_op(const FastExpr* e, const FastNum& l, const FastNum& r) {
    Variant a = variant_of(l), b = variant_of(r), out;
    if (!expr_number_op(e->op, e->sub, &a, &b, &out)) return fail();
    return out.type == VT_INT ? of_int(out.i) : of_real(out.r);
}

// An index as the element readers take it: integers as they are, reals truncated.
inline bool index_of(const FastNum& x, int32_t* out) {
    if (x.type == FAST_GIVE_UP) return false;
    *out = x.type == VT_INT ? x.i : num_to_int32(x.r);
    return true;
}

// The element an element node designates now, or null. The offset is the one the general
// reference code works out: each index's part times the extents after it, in 32-bit
// arithmetic, then one bounds test.
Variant* element_of(const FastExpr* e) {
    Variant* a = exec.vars[e->var];
    if (a->type != VT_ARRAY || a->dims != e->dims) return nullptr;
    const ArrayBounds* bounds = value_bounds(a);
    int32_t i;
    if (!index_of(operand(e->index[0]), &i)) return nullptr;
    uint32_t offset = static_cast<uint32_t>(i) - static_cast<uint32_t>(bounds->lower[0]);
    for (int d = 1; d < e->dims; ++d) {
        if (!index_of(operand(e->index[d]), &i)) return nullptr;
        int32_t n = bounds->upper[d] - bounds->lower[d];
        offset = offset * static_cast<uint32_t>((n < 0 ? -n : n) + 1) +
                 (static_cast<uint32_t>(i) - static_cast<uint32_t>(bounds->lower[d]));
    }
    if (offset >= static_cast<uint32_t>(a->size)) return nullptr;
    return &a->a[offset];
}

FastNum ev_element(const FastExpr* e) {
    const Variant* v = e->locate(e);
    return v ? number_of(v) : fail();
}

// The operators, each given its two operands (numbers).

// POW and the rest, as the evaluator works them out.
inline FastNum op_other(const FastExpr* e, const FastNum& l, const FastNum& r) { return number_op(e, l, r); }

// The logical operators of two integers, as the evaluator works them out; it takes other
// operands its general way.
inline FastNum op_logic(const FastExpr* e, const FastNum& l, const FastNum& r) {
    if (l.type != VT_INT || r.type != VT_INT) return fail();
    return of_int(op_log_ints(l.i, r.i, e->sub));
}

// a * b: always a real, as the evaluator gives it.
inline FastNum op_multiply(const FastExpr*, const FastNum& l, const FastNum& r) {
    return of_real(real_of(l) * real_of(r));
}

// + and -: two integers wrap, otherwise a real, as the evaluator works them out.
inline FastNum op_add(const FastExpr* e, const FastNum& l, const FastNum& r) {
    if (l.type == VT_INT && r.type == VT_INT) {
        const uint32_t x = static_cast<uint32_t>(l.i), y = static_cast<uint32_t>(r.i);
        return of_int(static_cast<int32_t>(e->sub == '-' ? x - y : x + y));
    }
    return of_real(e->sub == '-' ? real_of(l) - real_of(r) : real_of(l) + real_of(r));
}

// The order of two numbers as the evaluator takes it: the sign of their difference.
[[gnu::always_inline]] inline int order_of(const FastNum& l, const FastNum& r) {
    if (l.type == VT_INT && r.type == VT_INT) return (l.i > r.i) - (l.i < r.i);
    const double a = real_of(l), b = real_of(r);
    return (a > b) - (a < b);
}

// Comparisons (SUB the operator's character) give the integer 1 or 0 from that order.
template <uint8_t SUB>
inline FastNum op_compare(const FastExpr*, const FastNum& l, const FastNum& r) {
    return of_int(op_cmp_result(order_of(l, r), SUB));
}

// Division and the remainders (SUB '/', '\\', or 'M' for MOD and %), worked out as the
// evaluator does: a zero divisor (or, for a real remainder, a divisor whose integer part is
// zero) gives up, so that the error stays the general path's; reals are taken to integers
// for the remainders as the evaluator takes them.
template <uint8_t SUB>
inline FastNum op_divide(const FastExpr*, const FastNum& l, const FastNum& r) {
    int32_t x, y;
    if (l.type == VT_INT && r.type == VT_INT) {
        if (r.i == 0) return fail();
        if constexpr (SUB == '/') return of_real(static_cast<double>(l.i) / static_cast<double>(r.i));
        x = l.i;
        y = r.i;
    } else {
        const double a = real_of(l), b = real_of(r);
        if (b == 0) return fail();
        if constexpr (SUB == '/') return of_real(a / b);
        x = num_to_int32(a);
        y = num_to_int32(b);
        if (y == 0) return fail();
    }
    // The quotient in 64 bits, so that INT_MIN \ -1 wraps.
    const int64_t q = static_cast<int64_t>(x) / y;
    if constexpr (SUB == '\\') return of_int(static_cast<int32_t>(static_cast<uint32_t>(q)));
    return of_int(static_cast<int32_t>(static_cast<int64_t>(x) - q * y));
}

using FastOp = FastNum (*)(const FastExpr*, const FastNum&, const FastNum&);

// An index of a kind known at translation: a variable or a constant read in place, a
// variable plus or minus an integer constant (A(J + 1)) worked out as op_add would, or any
// other expression through its node.
constexpr int INDEX_SUM = FAST_LEAF_VARIABLE + 1;
template <int KIND>
[[gnu::always_inline]] inline bool index_in_place(const FastExpr* x, int32_t* out) {
    if constexpr (KIND == INDEX_SUM) {
        const Variant* v = exec.vars[x->a->var];
        const int32_t k = x->b->value.i;
        if (v->type == VT_INT) {
            const uint32_t u = static_cast<uint32_t>(v->i), w = static_cast<uint32_t>(k);
            *out = static_cast<int32_t>(x->sub == '-' ? u - w : u + w);
            return true;
        }
        if (v->type != VT_REAL) return false;
        *out = num_to_int32(x->sub == '-' ? v->r - k : v->r + k);
        return true;
    } else {
        return index_of(fast_operand_of<KIND>(x), out);
    }
}

// An element of a vector whose index kind is known at translation.
template <int KIND>
[[gnu::always_inline]] inline Variant* vector_element(const FastExpr* e) {
    Variant* a = exec.vars[e->var];
    int32_t i;
    if (a->type != VT_ARRAY || a->dims != 1 || !index_in_place<KIND>(e->index[0], &i)) return nullptr;
    const uint32_t offset = static_cast<uint32_t>(i) - static_cast<uint32_t>(value_lower(a)[0]);
    return offset < static_cast<uint32_t>(a->size) ? &a->a[offset] : nullptr;
}

template <int KIND>
Variant* element1_of(const FastExpr* e) {
    return vector_element<KIND>(e);
}

// A vector's element read in one call.
template <int KIND>
FastNum ev_element1(const FastExpr* e) {
    const Variant* v = vector_element<KIND>(e);
    return v ? number_of(v) : fail();
}

bool is_sum_index(const FastExpr* x) {
    return x->op == BC_ADD && x->a && x->a->leaf == FAST_LEAF_VARIABLE && x->b && x->b->leaf == FAST_LEAF_CONSTANT &&
           x->b->value.type == VT_INT;
}

// An element of a matrix whose index kinds are known at translation: the offset as
// element_of works it out, without the loop over the dimensions.
template <int ROW, int COLUMN>
[[gnu::always_inline]] inline Variant* matrix_element(const FastExpr* e) {
    Variant* a = exec.vars[e->var];
    int32_t i, j;
    if (a->type != VT_ARRAY || a->dims != 2 || !index_in_place<ROW>(e->index[0], &i) ||
        !index_in_place<COLUMN>(e->index[1], &j))
        return nullptr;
    const ArrayBounds* bounds = value_bounds(a);
    const int32_t n = bounds->upper[1] - bounds->lower[1];
    const uint32_t offset = (static_cast<uint32_t>(i) - static_cast<uint32_t>(bounds->lower[0])) *
                                static_cast<uint32_t>((n < 0 ? -n : n) + 1) +
                            (static_cast<uint32_t>(j) - static_cast<uint32_t>(bounds->lower[1]));
    return offset < static_cast<uint32_t>(a->size) ? &a->a[offset] : nullptr;
}

template <int ROW, int COLUMN>
Variant* element2_of(const FastExpr* e) {
    return matrix_element<ROW, COLUMN>(e);
}

template <int ROW, int COLUMN>
FastNum ev_element2(const FastExpr* e) {
    const Variant* v = matrix_element<ROW, COLUMN>(e);
    return v ? number_of(v) : fail();
}

// How an index is read: in place (a variable, a constant, a variable plus or minus an
// integer constant) or through its node.
int index_kind(const FastExpr* x) {
    if (x->leaf == FAST_LEAF_VARIABLE || x->leaf == FAST_LEAF_CONSTANT) return x->leaf;
    return is_sum_index(x) ? INDEX_SUM : FAST_LEAF_NONE;
}

// f called with the index kind as a compile-time constant.
template <class F>
void with_index_kind(int kind, F&& f) {
    switch (kind) {
    case FAST_LEAF_VARIABLE: f(std::integral_constant<int, FAST_LEAF_VARIABLE>{}); break;
    case FAST_LEAF_CONSTANT: f(std::integral_constant<int, FAST_LEAF_CONSTANT>{}); break;
    case INDEX_SUM: f(std::integral_constant<int, INDEX_SUM>{}); break;
    default: f(std::integral_constant<int, FAST_LEAF_NONE>{}); break;
    }
}

// The locator and the evaluator of an element, chosen for its index kinds.
void choose_element(FastExpr* e) {
    e->locate = element_of;
    e->eval = ev_element;
    if (e->dims == 1) {
        with_index_kind(index_kind(e->index[0]), [e](auto k) {
            e->locate = element1_of<decltype(k)::value>;
            e->eval = ev_element1<decltype(k)::value>;
        });
    } else if (e->dims == 2) {
        with_index_kind(index_kind(e->index[0]), [e](auto row) {
            with_index_kind(index_kind(e->index[1]), [e](auto column) {
                e->locate = element2_of<decltype(row)::value, decltype(column)::value>;
                e->eval = ev_element2<decltype(row)::value, decltype(column)::value>;
            });
        });
    }
}

// One evaluator per operator and operand kinds, so that the kinds are not tested per pass.
template <FastOp OP, int LEFT, int RIGHT>
FastNum ev_binary(const FastExpr* e) {
    const FastNum l = fast_operand_of<LEFT>(e->a);
    if (l.type == FAST_GIVE_UP) return l;
    const FastNum r = fast_operand_of<RIGHT>(e->b);
    if (r.type == FAST_GIVE_UP) return r;
    return OP(e, l, r);
}

template <FastOp OP, int LEFT>
FastEval binary_for_right(uint8_t right) {
    if (right == FAST_LEAF_VARIABLE) return ev_binary<OP, LEFT, FAST_LEAF_VARIABLE>;
    if (right == FAST_LEAF_CONSTANT) return ev_binary<OP, LEFT, FAST_LEAF_CONSTANT>;
    return ev_binary<OP, LEFT, FAST_LEAF_NONE>;
}

template <FastOp OP>
FastEval binary_for(uint8_t left, uint8_t right) {
    if (left == FAST_LEAF_VARIABLE) return binary_for_right<OP, FAST_LEAF_VARIABLE>(right);
    if (left == FAST_LEAF_CONSTANT) return binary_for_right<OP, FAST_LEAF_CONSTANT>(right);
    return binary_for_right<OP, FAST_LEAF_NONE>(right);
}

// A comparison as a condition, without its 1 or 0: true, false, or FAST_GIVE_UP.
template <uint8_t SUB, int LEFT, int RIGHT>
int test_compare(const FastExpr* e) {
    const FastNum l = fast_operand_of<LEFT>(e->a);
    if (l.type == FAST_GIVE_UP) return FAST_GIVE_UP;
    const FastNum r = fast_operand_of<RIGHT>(e->b);
    if (r.type == FAST_GIVE_UP) return FAST_GIVE_UP;
    return op_cmp_result(order_of(l, r), SUB);
}

template <uint8_t SUB, int LEFT>
FastTest test_for_right(uint8_t right) {
    if (right == FAST_LEAF_VARIABLE) return test_compare<SUB, LEFT, FAST_LEAF_VARIABLE>;
    if (right == FAST_LEAF_CONSTANT) return test_compare<SUB, LEFT, FAST_LEAF_CONSTANT>;
    return test_compare<SUB, LEFT, FAST_LEAF_NONE>;
}

// The evaluator and the condition test of a comparison, for its operator and operand kinds.
template <uint8_t SUB>
void choose_compare(FastExpr* e, uint8_t left, uint8_t right) {
    e->eval = binary_for<op_compare<SUB>>(left, right);
    if (left == FAST_LEAF_VARIABLE) e->test = test_for_right<SUB, FAST_LEAF_VARIABLE>(right);
    else if (left == FAST_LEAF_CONSTANT) e->test = test_for_right<SUB, FAST_LEAF_CONSTANT>(right);
    else e->test = test_for_right<SUB, FAST_LEAF_NONE>(right);
}

FastNum ev_negate(const FastExpr* e) {
    const FastNum x = operand(e->a);
    if (x.type == VT_INT) return of_int(static_cast<int32_t>(0u - static_cast<uint32_t>(x.i)));
    if (x.type == VT_REAL) return of_real(-x.r);
    return x;
}

FastExpr* node_new(FastEval eval) {
    FastForm& f = fast_form;
    if (f.blocks.empty() || f.block_used == BLOCK_NODES) {
        f.blocks.push_back(std::make_unique<FastExpr[]>(BLOCK_NODES));
        f.block_used = 0;
    }
    FastExpr* e = &f.blocks.back()[f.block_used++];
    *e = FastExpr{};
    e->eval = eval;
    return e;
}

const FastExpr* translate_indices(int32_t n, uint32_t pc, uint32_t* end) {
    FastExpr* e = node_new(ev_element);
    e->var = n;
    const FastExpr* list[VARIANT_MAX_DIMS];
    pc += 1;
    for (;;) {
        if (e->dims == VARIANT_MAX_DIMS) return nullptr;
        const FastExpr* index = fast_translate(pc, &pc);
        if (!index || pc >= exec.code_size) return nullptr;
        e->height = height_over(e, index);
        if (!e->height) return nullptr;
        list[e->dims++] = index;
        const uint8_t c = exec.code[pc];
        if (c == BC_RPR) break;
        if (c != BC_SEP || exec.code[pc + 1] != ',') return nullptr;
        pc += 2;
    }
    pc += 1;
    // An element of an element is left to the general path.
    if (pc < exec.code_size && exec.code[pc] == BC_LPR) return nullptr;
    // A vector's one index is the node's own operand; longer lists are kept beside the nodes.
    e->a = list[0];
    if (e->dims == 1) {
        e->index = &e->a;
    } else {
        fast_form.index_lists.push_back(std::make_unique<const FastExpr*[]>(e->dims));
        std::copy(list, list + e->dims, fast_form.index_lists.back().get());
        e->index = fast_form.index_lists.back().get();
    }
    choose_element(e);
    *end = pc;
    return e;
}
}  // namespace

const FastExpr* fast_translate_element(int32_t n, uint32_t pc, uint32_t* end) {
    // Elements indexed by elements nest the translation: a deep nest is left to the evaluator.
    if (fast_form.nesting == ELEMENT_NESTING_MAX) return nullptr;
    ++fast_form.nesting;
    const FastExpr* e = translate_indices(n, pc, end);
    --fast_form.nesting;
    return e;
}

namespace {
const FastExpr* binary_node(uint8_t op, uint8_t sub, const FastExpr* l, const FastExpr* r) {
    if (op == BC_CMP && (sub == 'I' || sub == 'W')) return nullptr;
    FastExpr* e = node_new(nullptr);
    if (op == BC_CMP) {
        switch (sub) {
        case '=': choose_compare<'='>(e, l->leaf, r->leaf); break;
        case '<': choose_compare<'<'>(e, l->leaf, r->leaf); break;
        case '>': choose_compare<'>'>(e, l->leaf, r->leaf); break;
        case 12: choose_compare<12>(e, l->leaf, r->leaf); break;
        case 11: choose_compare<11>(e, l->leaf, r->leaf); break;
        case 14: choose_compare<14>(e, l->leaf, r->leaf); break;
        default: return nullptr;
        }
    } else {
        e->eval = op == BC_ADD                   ? binary_for<op_add>(l->leaf, r->leaf)
                  : op == BC_MUL && sub == '*'   ? binary_for<op_multiply>(l->leaf, r->leaf)
                  : op == BC_MUL && sub == '/'   ? binary_for<op_divide<'/'>>(l->leaf, r->leaf)
                  : op == BC_MUL && sub == '\\'  ? binary_for<op_divide<'\\'>>(l->leaf, r->leaf)
                  : op == BC_MUL && (sub == 'M' || sub == '%') ? binary_for<op_divide<'M'>>(l->leaf, r->leaf)
                  : op == BC_LOG                 ? binary_for<op_logic>(l->leaf, r->leaf)
                                                 : binary_for<op_other>(l->leaf, r->leaf);
    }
    e->op = op;
    e->sub = sub;
    e->a = l;
    e->b = r;
    e->height = height_over(l, r);
    return e->height ? e : nullptr;
}
}  // namespace

namespace {
// The nodes of fast expressions, as the reader asks for them.
struct ExprBuilder {
    using Node = FastExpr;
    const FastExpr* constant(FastReadAt, const FastNum& x) {
        FastExpr* e = node_new(ev_constant);
        e->leaf = FAST_LEAF_CONSTANT;
        e->value = x;
        return e;
    }
    const FastExpr* variable(FastReadAt, int32_t n) {
        FastExpr* e = node_new(ev_variable);
        e->leaf = FAST_LEAF_VARIABLE;
        e->var = n;
        return e;
    }
    const FastExpr* element(FastReadAt, int32_t n, uint32_t* pc) { return fast_translate_element(n, *pc + 5, pc); }
    const FastExpr* call(FastReadAt, uint32_t*) { return nullptr; }  // user functions: not here
    const FastExpr* binary(uint8_t op, uint8_t sub, const FastExpr* l, const FastExpr* r, FastReadAt) {
        return binary_node(op, sub, l, r);
    }
    const FastExpr* negate(const FastExpr* a, FastReadAt) {
        FastExpr* e = node_new(ev_negate);
        e->a = a;
        e->height = height_over(a, nullptr);
        return e->height ? e : nullptr;
    }
};
}  // namespace

const FastExpr* fast_translate(uint32_t pc, uint32_t* end) {
    ExprBuilder builder;
    return fast_read(builder, pc, end);
}

uint32_t fast_skip(uint32_t pc) {
    const uint8_t* code = exec.code;
    int level = 0;
    while (pc < exec.code_size) {
        const uint8_t c = code[pc];
        if (level == 0 && (bc_is_terminator[c] || c == BC_RPR)) break;
        if (c == BC_LPR) ++level;
        else if (c == BC_RPR) --level;
        const int32_t length = bc_instr_length(code + pc);
        if (length <= 0) break;
        pc += static_cast<uint32_t>(length);
    }
    return pc;
}

Variant* fast_element(const FastExpr* e) { return e->locate(e); }
