// The fast form of the loaded program: numeric expressions and the statements that spend
// the time of most loops (LET, IF, WHILE, the FOR limits and steps, routine arguments)
// translated once, after the image is loaded, into trees of nodes whose variables are
// variable indexes resolved at translation and whose operators are known. A fast form never
// raises an error and changes nothing until it has its value: whenever a value is not a
// number, an index is out of range or an operator needs the general path, it gives up and
// the image interpreter runs the same code, so every error, message and memory figure is
// that of the image interpreter. Its storage is the executor's own, not program memory.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "executor/exec_state.h"
#include "executor/expr_ops.h"

// A number as the fast form passes it, in two registers: type VT_INT or VT_REAL, or
// FAST_GIVE_UP when the general path is needed.
inline constexpr int32_t FAST_GIVE_UP = -1;
struct FastNum {
    union {
        int64_t bits;
        int32_t i;
        double r;
    };
    int32_t type;
};

// A number of each kind as a fast expression hands it on.
inline FastNum of_int(int32_t i) {
    FastNum n{{0}, VT_INT};
    n.i = i;
    return n;
}
inline FastNum of_real(double r) {
    FastNum n{{0}, VT_REAL};
    n.r = r;
    return n;
}

struct FastExpr;
using FastEval = FastNum (*)(const FastExpr* e);
using FastLocate = Variant* (*)(const FastExpr* e);  // an element's record, or null
// A comparison as a condition: 1 or 0, or FAST_GIVE_UP.
using FastTest = int (*)(const FastExpr* e);

struct FastExpr {
    FastEval eval;
    FastLocate locate;   // an element's record
    const FastExpr* a;   // left operand, the operand of a unary operator, the first index
    const FastExpr* b;   // right operand
    int32_t var;         // variable index of a variable or an element
    uint8_t op, sub;     // operator code and sub-code
    uint8_t dims;        // index count of an element
    uint8_t leaf;        // FAST_LEAF_*: how an operand is read without a call
    uint16_t height;     // nodes on the longest path below, the node's own not counted
    FastNum value;       // a constant
    const FastExpr* const* index;  // an element's index expressions, dims of them
    FastTest test;       // a comparison's condition test, null for other nodes
};

enum : uint8_t { FAST_LEAF_NONE, FAST_LEAF_CONSTANT, FAST_LEAF_VARIABLE };

enum FastKind : uint8_t {
    FAST_EXPRESSION,  // an expression start: expr, end
    FAST_LET,         // LET var = expr: var, expr, end
    FAST_LET_ELEMENT, // LET element = expr: target, expr, end
    FAST_IF,          // IF expr: expr, next, other
    FAST_WHILE,       // WHILE expr: expr, next (the body), other (the WEND)
    FAST_CALL,        // a call whose routine takes its arguments by value: var (the count),
                      // args, end (after the argument list), next (the routine's body),
                      // other (the result variable, or -1 as unsigned), links[0] (from: where
                      // the body is entered, past PARAM's command ends and line marker)
    FAST_NEXT,        // NEXT, WEND, ELSE, ENDIF: block ends run by their handlers inside a
    FAST_WEND,        // chain, so that a loop whose body is fast stays in the chain
    FAST_ELSE,
    FAST_ENDIF,
    FAST_LET_CALL,    // LET var = expr, expr calling user functions: var, end, args (its tree)
    FAST_CALL_PUSH,   // a call of a routine taking its arguments by value, some argument not
                      // bindable in place (a user function, a text): var (the count), args,
                      // end; the arguments are pushed as nodes in order, as the call reads them
};

// An argument of a FAST_CALL: a numeric expression, or a variable whose value is copied.
// Of a FAST_CALL_PUSH also a lone user function call or any other expression.
inline constexpr int32_t FAST_ARG_EXPRESSION = -1;  // var of an expression (fast or not)
inline constexpr int32_t FAST_ARG_CALL = -2;        // var of a lone user function call
struct FastArg {
    const FastExpr* expr;  // null for a variable, a call, an expression without a fast form
    int32_t var;           // the variable, or FAST_ARG_EXPRESSION, FAST_ARG_CALL
    int32_t param;         // the routine's parameter variable
    uint32_t start;        // code where the argument starts
};

struct FastEntry;
// What a fast statement did: nothing (the image interpreter runs it), or it ran up to its
// end (the statement-end check follows) or jumped (the loop's landing follows). FAST_LOOP:
// statements ran and the loop goes on from the start of the next one.
enum FastDone : int { FAST_NONE, FAST_END, FAST_FLOW, FAST_LOOP };
using FastRun = FastDone (*)(const FastEntry* f);

// Where a chain goes on after a statement that left exec.pc at `from`: the command ends and
// line markers on the way are known at translation, so while nothing is traced and no poll
// is due the chain makes the last marker's line current and runs `to` at once.
inline constexpr int32_t FAST_NO_LINE = INT32_MIN;  // no line marker on the way (lines count from 1)
struct FastLink {
    uint32_t from;         // exec.pc as the statement leaves it
    int32_t line;          // the line of the last marker on the way, or FAST_NO_LINE
    const FastEntry* to;   // the next statement, fast; null: no link
};

struct FastEntry {
    FastRun run;             // the statement's runner (nothing for an expression start)
    uint32_t at;             // code offset where it starts
    FastKind kind;
    int32_t var;             // target variable of FAST_LET
    const FastExpr* target;  // target element of FAST_LET_ELEMENT
    const FastExpr* expr;    // the value or condition
    uint32_t end;            // code offset after the expression
    uint32_t next, other;    // jump addresses of IF and WHILE
    uint32_t args;           // FAST_CALL: its first argument in fast_form.args
    FastLink links[2] = {};  // the statements that follow, by where the statement leaves exec.pc
};

// Code bytes per slot of the entry table. Entries start 5 bytes apart or more (an operand, a
// statement code and its operands): one slot holds at most one, and an entry that would
// share a slot is not made.
inline constexpr uint32_t FAST_SLOT_BYTES = 4;

struct FastForm {
    std::vector<uint32_t> at;         // per FAST_SLOT_BYTES code bytes: 1 + entry number, or 0
    std::vector<FastEntry> entries;
    std::vector<FastArg> args;        // arguments of FAST_CALL entries
    std::vector<std::unique_ptr<FastExpr[]>> blocks;  // node storage, in blocks that never move
    std::vector<std::unique_ptr<const FastExpr*[]>> index_lists;  // index lists of 2 to 6 entries
    uint32_t block_used;              // nodes taken from the last block
    int nesting;                      // elements being translated inside one another
};
extern FastForm fast_form;

void fast_build();  // translates the loaded code (exec.code)
void fast_free();

inline const FastEntry* fast_entry(uint32_t pc) {
    const uint32_t slot = pc / FAST_SLOT_BYTES;
    if (slot >= fast_form.at.size()) return nullptr;
    const uint32_t k = fast_form.at[slot];
    if (!k) return nullptr;
    const FastEntry* f = &fast_form.entries[k - 1];
    return f->at == pc ? f : nullptr;
}

// e worked out into *out, a number; false, with *out unchanged, when the general path is needed.
inline bool fast_eval(const FastExpr* e, Variant* out) {
    const FastNum n = e->eval(e);
    if (n.type == FAST_GIVE_UP) return false;
    out->type = static_cast<uint8_t>(n.type);
    out->konst = 0;
    if (n.type == VT_INT) out->i = n.i;
    else out->r = n.r;
    return true;
}

// An operand of a kind known at translation (FAST_LEAF_*): a variable or a constant read in
// place, anything else through its node.
template <int KIND>
[[gnu::always_inline]] inline FastNum fast_operand_of(const FastExpr* e) {
    if constexpr (KIND == FAST_LEAF_VARIABLE) {
        const Variant* v = exec.vars[e->var];
        FastNum n{{0}, FAST_GIVE_UP};
        if (v->type == VT_INT) n.i = v->i, n.type = VT_INT;
        else if (v->type == VT_REAL) n.r = v->r, n.type = VT_REAL;
        return n;
    } else if constexpr (KIND == FAST_LEAF_CONSTANT) {
        return e->value;
    } else {
        return e->eval(e);
    }
}

// An operand: a constant or a variable read in place, anything else through its node.
inline FastNum fast_operand(const FastExpr* e) {
    if (e->leaf == FAST_LEAF_CONSTANT) return fast_operand_of<FAST_LEAF_CONSTANT>(e);
    if (e->leaf == FAST_LEAF_VARIABLE) return fast_operand_of<FAST_LEAF_VARIABLE>(e);
    return e->eval(e);
}

// NEXT of the FOR-TO loop whose node is top, with its limit and step worked out (numbers):
// the variable stepped (integers wrap around, as add_step lets them), the test as
// for_goes_on makes it (a comparison with NaN goes on), then the body again or the loop
// left. False, with nothing done, when the variable holds no number.
inline bool fast_next_step(ExecNode* top, const FastNum& limit, const FastNum& step) {
    Variant* var = top->p;
    bool goes_on;
    if (var->type == VT_INT && limit.type == VT_INT && step.type == VT_INT) {
        var->i = static_cast<int32_t>(static_cast<uint32_t>(var->i) + static_cast<uint32_t>(step.i));
        goes_on = step.i < 0 ? var->i >= limit.i : var->i <= limit.i;
    } else if (var->type == VT_INT || var->type == VT_REAL) {
        double x;
        if (var->type == VT_INT && step.type == VT_INT) {
            var->i = static_cast<int32_t>(static_cast<uint32_t>(var->i) + static_cast<uint32_t>(step.i));
            x = var->i;
        } else {
            x = (var->type == VT_INT ? var->i : var->r) + (step.type == VT_INT ? step.i : step.r);
            var->type = VT_REAL;
            var->r = x;
        }
        const double b = limit.type == VT_INT ? limit.i : limit.r;
        const bool down = step.type == VT_INT ? step.i < 0 : step.r < 0;
        goes_on = down ? !(x < b) : !(x > b);
    } else {
        return false;
    }
    if (goes_on) {
        exec.pc = static_cast<uint32_t>(top->d);
        return true;
    }
    exec.pc = static_cast<uint32_t>(top->a);
    stack_pop(nullptr);
    return true;
}

// The fast expression that starts at pc worked out into *out, exec.pc set after it; false,
// with nothing done, when there is none or it needs the general path.
inline bool fast_value_at(uint32_t pc, Variant* out) {
    const FastEntry* f = fast_entry(pc);
    if (!f || f->kind != FAST_EXPRESSION || !fast_eval(f->expr, out)) return false;
    exec.pc = f->end;
    return true;
}

// x as LET stores a number into a record that holds one.
inline void fast_store(Variant* v, const FastNum& x) {
    if (x.type == VT_INT) {
        v->type = VT_INT;
        v->i = x.i;
    } else {
        v->type = VT_REAL;
        v->r = x.r;
    }
}

// Runs the fast statement f, whose code byte exec.pc has just passed.
inline FastDone fast_run(const FastEntry* f) { return f->run(f); }
// Runs f and the fast statements after it, taking the line markers, the trace and the
// poll between them as the loop does. FAST_NONE: the statement with code *op, whose code
// byte exec.pc has just passed, is for the image interpreter.
FastDone fast_run_chain(const FastEntry* f, int trace, uint8_t* op);

// A call of a SUB (BC_SUB) or FUNC (BC_FUNC) at the code after its BC_UDP or BC_UDF, with the
// arguments bound straight to the routine's parameters: the runtime stack and the variables
// as the call and the routine's PARAM leave them, exec.pc after the PARAM; the call's entry.
// Null, with nothing done, when the call and PARAM need the image interpreter.
const FastEntry* fast_call(uint8_t kind);
// The FUNC call whose BC_UDF exec.pc has just passed, as fast_call makes it, and the landing
// in its body as the loop makes it after a call (command ends, the line marker, no trace).
bool fast_call_function();
// The arguments of the FAST_CALL_PUSH entry for the call whose BC_UDP or BC_UDF is at pc,
// *count of them, and *end the code after its argument list; null when there is none.
const FastArg* fast_call_arguments(uint32_t pc, int* count, uint32_t* end);
// The PARAM list at target when every parameter is taken by value: *count parameters, *body
// the code after the list.
bool fast_value_params(uint32_t target, int* count, uint32_t* body);

// LET var = the expression at pc when it calls user functions: an entry whose tree runs the
// calls and, when a value after a call is not a number, lets the evaluator take the
// expression up where it stopped, so that it never gives up once a call has run.
void fast_translate_let_call(uint32_t at, int32_t var, uint32_t pc);
FastDone fast_run_let_call(const FastEntry* f);
void fast_call_free();  // the trees of such entries
// The code after the argument list of a call whose list (or whatever follows) starts at pc.
bool fast_skip_arguments(uint32_t pc, uint32_t* after);

// Translation, for the statement builder: entry for the code at at (the first entry made in
// a slot stays); the expression at pc with its entry where it is worth one.
void fast_add_entry(uint32_t at, const FastEntry& entry);
const FastExpr* fast_add_expression(uint32_t pc, uint32_t* end);
// The call (BC_UDF or BC_UDP) at at, with an entry when it can bind straight into parameters.
void fast_translate_call(uint32_t at);
// The expression at pc (null when it has none), *end set after it; node storage comes from
// the fast form.
const FastExpr* fast_translate(uint32_t pc, uint32_t* end);
// Variable n's element with the index lists after the '(' at pc (null when they are not all
// fast expressions), *end set after its ')'.
const FastExpr* fast_translate_element(int32_t n, uint32_t pc, uint32_t* end);
// The element an element node designates now, or null when the general path is needed.
Variant* fast_element(const FastExpr* e);
// Where the expression at pc ends (a separator or ')' at its own level, or a terminator).
uint32_t fast_skip(uint32_t pc);
