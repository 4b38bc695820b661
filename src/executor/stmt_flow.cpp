#include "compiler/keywords.h"
#include "executor/exec_lines.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

namespace {
constexpr uint32_t NEXT_LENGTH = 9;  // a NEXT or WEND instruction with its two addresses

// A node dropped by a jump out of its block, or by the end of the block a LOCAL was declared in:
// the slot a LOCAL saved gets its old value back, as at the end of a routine.
void forget_node(ExecNode& n) {
    stack_node_release(n);
    n.kind = NODE_NONE;
}

// Pops down to and including the nearest node of kind; false on an empty stack.
bool pop_to(uint8_t kind, ExecNode* out) {
    for (;;) {
        stack_pop(out);
        if (out->kind == NODE_NONE) return false;
        if (run_state) {  // a break: the node is dropped, and what it saved goes back
            forget_node(*out);
            return false;
        }
        if (out->kind == kind) return true;
        forget_node(*out);
    }
}

// Whether the saved slots on top of the stack are LOCALs of a block rather than the parameters
// and LOCALs of a routine, which sit right above its frame.
bool saved_slots_in_block() {
    const ExecStack& s = exec.stack;
    int i = s.count - 1;
    while (i >= 0 && (s.nodes[i].kind == BC_CRV || s.nodes[i].kind == BC_BYREF)) --i;
    return i >= 0 && s.nodes[i].kind != BC_FUNC && s.nodes[i].kind != BC_SUB;
}

// The node that WEND or UNTIL ends: the loop's own node, after releasing the saved slots of
// LOCALs inside its body; another kind of node on top is taken off alone, as it always was.
bool pop_loop(ExecNode* out) {
    const ExecNode* top = stack_top();
    while (top && (top->kind == BC_CRV || top->kind == BC_BYREF) && saved_slots_in_block()) {
        stack_pop_free();
        top = stack_top();
    }
    stack_pop(out);
    return run_state == 0;
}

// A lone constant or numeric variable at the address, read in place; false otherwise.
inline bool lone_number(uint32_t at, Variant* out) {
    const uint8_t* p = exec.code + at;
    if (at + 6 > exec.code_size || !bc_is_terminator[p[5]]) return false;
    int32_t n;
    memcpy(&n, p + 1, 4);
    if (p[0] == BC_I32) {
        out->type = VT_INT;
        out->i = n;
        return true;
    }
    if (p[0] != BC_VAR || static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return false;
    const Variant* v = exec.vars[n];
    if (!value_is_number(v)) return false;
    out->type = v->type;
    out->r = v->r;
    return true;
}


// A lone constant or numeric variable is read without the evaluator.
bool quick_number(uint32_t at, Variant* out) {
    if (!lone_number(at, out)) return false;
    out->konst = 0;
    exec.pc = at + 5;
    return true;
}

// Evaluates at pc into v; false after an error.
bool evaluate(Variant* v) {
    if (quick_number(exec.pc, v)) return true;
    expr_evaluate(v);
    if (run_state) {
        value_drop(v);
        return false;
    }
    return true;
}

// Evaluates a loop or IF condition at pc into v; false after an error. Most conditions
// compare two simple operands.
bool condition(Variant* v) { return expr_evaluate_pair(v) || evaluate(v); }

bool truth() {
    Variant v;
    if (!condition(&v)) return false;
    bool t = v.type == VT_INT ? v.i != 0 : value_is_true(&v);
    value_drop(&v);
    return t;
}

int sign_of(Variant* v) {
    if (v->type == VT_INT) return (v->i > 0) - (v->i < 0);
    return value_sign(v);
}

// The loop test of FOR ... TO: goes on while the variable has not passed the limit.
bool for_goes_on(const Variant* var, const Variant* limit, int step_sign) {
    int k;
    if (var->type == VT_INT && limit->type == VT_INT) {
        k = (var->i > limit->i) - (var->i < limit->i);
    } else if (value_is_number(var) && value_is_number(limit)) {
        // The order value_compare gives two numbers: the sign of their difference.
        double a = var->type == VT_INT ? var->i : var->r;
        double b = limit->type == VT_INT ? limit->i : limit->r;
        k = (a > b) - (a < b);
    } else {
        k = value_compare(var, limit);
    }
    return step_sign < 0 ? k >= 0 : k <= 0;
}

void add_step(Variant* var, const Variant* step) {
    if (var->type == VT_INT && step->type == VT_INT) {
        var->i = static_cast<int32_t>(static_cast<uint32_t>(var->i) + static_cast<uint32_t>(step->i));
        return;
    }
    if (value_is_number(var) && value_is_number(step)) {
        var->r = (var->type == VT_INT ? var->i : var->r) + (step->type == VT_INT ? step->i : step->r);
        var->type = VT_REAL;
        return;
    }
    value_increment(var, step);
}

void for_to(ExecNode& n, uint32_t next_addr) {
    Variant init;
    if (!evaluate(&init)) return;
    if (!value_is_number(&init)) {
        value_drop(&init);
        err_internal_syntax(EXEC_MODULE, 50);
        return;
    }
    n.p->type = init.type;
    n.p->r = init.r;
    if (peek_byte() != BC_TO) {
        err_internal_syntax(EXEC_MODULE, 51);
        return;
    }
    exec.pc += 1;
    n.mode = BC_TO;
    n.b = static_cast<int32_t>(exec.pc);
    Variant limit, step;
    if (!evaluate(&limit)) return;
    if (!value_is_number(&limit)) {
        value_drop(&limit);
        err_internal_syntax(EXEC_MODULE, 52);
        return;
    }
    n.c = -1;
    value_reset(&step);
    step.i = 1;
    if (peek_byte() == BC_STEP) {
        exec.pc += 1;
        n.c = static_cast<int32_t>(exec.pc);
        if (!evaluate(&step)) return;
        if (!value_is_number(&step)) {
            value_drop(&step);
            err_internal_syntax(EXEC_MODULE, 53);
            return;
        }
    }
    int s = sign_of(&step);
    const bool goes_on = for_goes_on(n.p, &limit, s);
    exec.pc = goes_on ? static_cast<uint32_t>(n.d) : next_addr;
    if (!goes_on) exec_line_jumped();
    stack_push(&n);
}

void for_in(ExecNode& n, uint32_t next_addr) {
    exec.pc += 1;
    n.mode = BC_FORIN;
    n.b = static_cast<int32_t>(exec.pc);
    n.c = 0;
    if (next_is_var()) {
        n.q = fetch_var_ref();
        if (!n.q || run_state) return;
        n.element = last_ref_was_element();
        if (n.q->type != VT_ARRAY) {
            err_internal_syntax(EXEC_MODULE, 54);
            return;
        }
    } else {
        n.q = value_alloc();
        n.flag = 1;
        expr_evaluate(n.q);
        if (run_state || n.q->type != VT_ARRAY) {
            value_free(n.q);
            if (!run_state) err_type_mismatch();
            return;
        }
    }
    if (n.q->size > 0) {
        value_assign(n.p, &n.q->a[0]);
        exec.pc = static_cast<uint32_t>(n.d);
    } else {
        exec.pc = next_addr;
        exec_line_jumped();
    }
    stack_push(&n);
}

void next_to(ExecNode& n) {
    Variant limit, step;
    exec.pc = static_cast<uint32_t>(n.b);
    if (!evaluate(&limit)) return;
    if (!value_is_number(&limit)) {
        value_drop(&limit);
        error_runtime("FOR-TO: TO v IS NOT A NUMBER");
        return;
    }
    value_reset(&step);
    step.i = 1;
    if (n.c != -1) {
        exec.pc = static_cast<uint32_t>(n.c);
        if (!evaluate(&step)) return;
        if (!value_is_number(&step)) {
            value_drop(&step);
            err_type_mismatch();
            return;
        }
    }
    add_step(n.p, &step);
    if (run_state) return;
    if (for_goes_on(n.p, &limit, sign_of(&step))) {
        exec.pc = static_cast<uint32_t>(n.d);
        return;
    }
    stack_pop(nullptr);
    exec.pc = static_cast<uint32_t>(n.a);
}

// A loop's limit or step as a number now: a lone constant or variable read in place, an
// expression through its fast form (which changes nothing); false when the evaluator is needed.
inline bool loop_value(uint32_t at, FastNum* out) {
    const uint8_t* p = exec.code + at;
    if (at + 6 <= exec.code_size && bc_is_terminator[p[5]] && (p[0] == BC_I32 || p[0] == BC_VAR)) {
        int32_t n;
        memcpy(&n, p + 1, 4);
        out->type = VT_INT;
        if (p[0] == BC_I32) {
            out->i = n;
            return true;
        }
        if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return false;
        const Variant* v = exec.vars[n];
        if (v->type == VT_INT) out->i = v->i;
        else if (v->type == VT_REAL) out->type = VT_REAL, out->r = v->r;
        else return false;
        return true;
    }
    const FastEntry* f = fast_entry(at);
    if (!f || f->kind != FAST_EXPRESSION) return false;
    *out = f->expr->eval(f->expr);
    return out->type != FAST_GIVE_UP;
}

// NEXT of a FOR-TO loop whose limit and step need no evaluator: the same steps as next_to
// with the numbers read in place. False, with nothing done, when next_to is needed.
bool next_quick(ExecNode& n) {
    FastNum limit, step;
    step.type = VT_INT;
    step.i = 1;
    if (!loop_value(static_cast<uint32_t>(n.b), &limit) ||
        (n.c != -1 && !loop_value(static_cast<uint32_t>(n.c), &step)))
        return false;
    return fast_next_step(&n, limit, step);
}

void next_in(ExecNode& n, uint32_t after) {
    if (n.q->type != VT_ARRAY) {
        error_runtime("FOR-IN: IN var IS NOT ARRAY");
        return;
    }
    if (++n.c < n.q->size) {
        value_assign(n.p, &n.q->a[n.c]);
        exec.pc = static_cast<uint32_t>(n.d);
        return;
    }
    ExecNode done;
    stack_pop(&done);
    forget_node(done);
    exec.pc = after;
}
// IF and ELIF: the condition decides between the branch body and the next partner word;
// the IF node records whether a branch of the block was taken.
[[gnu::always_inline]] inline void take_branch(ExecNode* n, uint32_t next, uint32_t partner) {
    bool taken = truth();
    if (run_state) return;
    n->flag = taken;
    stack_push(n);
    exec.pc = taken ? next : partner;
    if (!taken) exec_line_branch();
}
}  // namespace

// IF expr
void stmt_if() {
    uint32_t next = static_cast<uint32_t>(fetch_int());
    uint32_t partner = static_cast<uint32_t>(fetch_int());
    ExecNode n{};
    n.kind = BC_IF;
    take_branch(&n, next, partner);
}

// ELIF expr
void stmt_elif() {
    uint32_t next = static_cast<uint32_t>(fetch_int());
    uint32_t partner = static_cast<uint32_t>(fetch_int());
    ExecNode n;
    if (!pop_to(BC_IF, &n)) return;
    if (n.flag) {
        stack_push(&n);
        exec.pc = partner;
        exec_line_branch();
        return;
    }
    take_branch(&n, next, partner);
}

// ELSE
void stmt_else() {
    uint32_t next = static_cast<uint32_t>(fetch_int());
    uint32_t partner = static_cast<uint32_t>(fetch_int());
    ExecNode* top = stack_top();
    if (top && top->kind == BC_IF) {
        exec.pc = top->flag ? partner : next;
        if (top->flag) exec_line_branch();
        return;
    }
    ExecNode n;
    if (!pop_to(BC_IF, &n)) return;
    stack_push(&n);
    exec.pc = n.flag ? partner : next;
    if (n.flag) exec_line_branch();
}

// ENDIF
void stmt_endif() {
    ExecNode* top = stack_top();
    if (top && top->kind == BC_IF) {
        stack_pop(nullptr);
    } else {
        ExecNode n;
        if (!pop_to(BC_IF, &n)) return;
    }
    exec.pc += 8;
}

// FOR var = expr TO expr [STEP expr] / FOR var IN expr
void stmt_for() {
    ExecNode n{};
    n.kind = BC_FOR;
    n.d = fetch_int();
    uint32_t next_addr = static_cast<uint32_t>(fetch_int());
    n.a = static_cast<int32_t>(next_addr + NEXT_LENGTH);
    // A body that begins inside the FOR's line needs its line back at every NEXT of another line.
    n.mid_line = exec_inside_line(static_cast<uint32_t>(n.d)) && exec_line_at(next_addr) != run_line;
    n.p = fetch_var_ref();
    if (!n.p || run_state) return;
    value_drop(n.p);
    if (peek_byte() == BC_FORIN) for_in(n, next_addr);
    else for_to(n, next_addr);
}

// NEXT [var]
void stmt_next() {
    uint32_t after = static_cast<uint32_t>(fetch_int());
    fetch_int();
    ExecNode* top = stack_top();
    if (!top || top->kind != BC_FOR) {
        ExecNode n;
        if (!pop_to(BC_FOR, &n)) return;
        stack_push(&n);
        top = stack_top();
    }
    const bool mid_line = top->mid_line;
    if (top->mode == BC_FORIN) next_in(*top, after);
    else if (!next_quick(*top)) next_to(*top);
    if (mid_line) exec_line_jumped();
}

// WHILE expr
void stmt_while() {
    uint32_t body = static_cast<uint32_t>(fetch_int());
    uint32_t wend = static_cast<uint32_t>(fetch_int());
    Variant v;
    if (!condition(&v)) return;
    int s = sign_of(&v);
    value_drop(&v);
    if (run_state) return;
    if (s != 0) {
        exec.pc = body;
        ExecNode n{};
        n.kind = BC_WHILE;
        n.a = static_cast<int32_t>(wend + NEXT_LENGTH);
        n.b = run_line;
        stack_push(&n);
    } else {
        exec.pc = wend + NEXT_LENGTH;
        exec_line_jumped();
    }
}

// WEND
void stmt_wend() {
    fetch_int();
    uint32_t head = static_cast<uint32_t>(fetch_int());
    exec.pc = head;
    ExecNode n;
    if (!pop_loop(&n)) return;
    exec_line_resume(n.kind == BC_WHILE ? n.b : run_line);
}

// REPEAT
void stmt_repeat() {
    fetch_int();
    uint32_t until = static_cast<uint32_t>(fetch_int());
    ExecNode n{};
    n.kind = BC_REPEAT;
    n.a = peek_int(until + 1);
    n.b = run_line;
    stack_push(&n);
}

// UNTIL expr
void stmt_until() {
    fetch_int();
    uint32_t head = static_cast<uint32_t>(fetch_int());
    ExecNode n;
    if (!pop_loop(&n)) return;
    const int32_t line = n.kind == BC_REPEAT ? n.b : run_line;
    Variant v;
    if (!condition(&v)) return;
    int s = sign_of(&v);
    value_drop(&v);
    if (run_state) return;
    if (s == 0) {
        exec.pc = head;
        exec_line_resume(line);
    }
}

// GOTO label
void stmt_goto() {
    uint32_t target = static_cast<uint32_t>(fetch_int());
    int levels = exec.code[exec.pc++];
    // The levels count the blocks left; a LOCAL inside one of them adds a node of its own.
    for (int i = 0; i < levels && run_state == 0;) {
        const ExecNode* top = stack_top();
        if (top && top->kind != BC_CRV && top->kind != BC_BYREF) ++i;
        stack_pop_free();
    }
    exec.pc = target;
    exec_line_jumped();
}

// GOSUB label
void stmt_gosub() {
    int32_t label = fetch_int();
    ExecNode n{};
    n.kind = BC_GOSUB;
    n.a = static_cast<int32_t>(exec.pc);
    n.b = run_line;
    if (!stack_push(&n)) return;
    jump_to_label(label);
    exec_line_jumped();
}

// RETURN
void stmt_return() {
    ExecNode n;
    if (!pop_to(BC_GOSUB, &n)) return;
    exec.pc = static_cast<uint32_t>(n.a);
    exec_line_resume(n.b);
}

// ON expr GOTO|GOSUB label, ...
void stmt_onjmp() {
    uint32_t next = static_cast<uint32_t>(fetch_int());
    fetch_int();
    uint8_t kind = exec.code[exec.pc++];
    int count = exec.code[exec.pc++];
    uint32_t targets = exec.pc;
    exec.pc += 4u * static_cast<uint32_t>(count);
    Variant v;
    if (!evaluate(&v)) return;
    int32_t k = value_as_int(&v);
    value_drop(&v);
    if (run_state) return;
    if (kind != BC_GOTO && kind != BC_GOSUB) {
        error_runtime("ON x: INTERNAL ERROR");
        return;
    }
    if (k < 1 || k > count) {
        error_runtime("ON x %s: OUT OF RANGE", kind == BC_GOTO ? "GOTO" : "GOSUB");
        return;
    }
    uint32_t target = static_cast<uint32_t>(peek_int(targets + 4u * static_cast<uint32_t>(k - 1)));
    if (kind == BC_GOSUB) {
        ExecNode n{};
        n.kind = BC_GOSUB;
        n.a = static_cast<int32_t>(next);
        n.b = run_line;
        if (!stack_push(&n)) return;
    }
    exec.pc = target;
    exec_line_jumped();
}

// EXIT [FOR|LOOP|SUB|FUNC]
int stmt_exit() {
    uint8_t kind = exec.code[exec.pc++];
    for (;;) {
        ExecNode n;
        stack_pop(&n);
        if (n.kind == NODE_NONE) return 0;
        if (run_state) {
            forget_node(n);
            return 0;
        }
        switch (n.kind) {
        case BC_FOR:
            if (kind == 0 || kind == BC_FORSEP) {
                forget_node(n);
                exec.pc = static_cast<uint32_t>(n.a);
                exec_line_jumped();
                return 0;
            }
            forget_node(n);
            break;
        case BC_WHILE:
        case BC_REPEAT:
            if (kind == 0 || kind == BC_LOOPSEP) {
                exec.pc = static_cast<uint32_t>(n.a);
                exec_line_jumped();
                return 0;
            }
            break;
        case BC_GOSUB:
            if (kind == 0) {
                exec.pc = static_cast<uint32_t>(n.a);
                exec_line_resume(n.b);
                return 0;
            }
            break;
        case BC_CRV:
        case BC_BYREF:
            // A LOCAL inside the loop being left: its slot goes back and the search goes on.
            if (saved_slots_in_block()) {
                forget_node(n);
                break;
            }
            [[fallthrough]];
        case BC_FUNC:
        case BC_SUB:
            stack_push(&n);
            if (kind == BC_FORSEP) {
                error_runtime("EXIT FOR: NO 'FOR' INSIDE SUB/FUNC");
                return 0;
            }
            if (kind == BC_LOOPSEP) {
                error_runtime("EXIT LOOP: NO 'LOOP' INSIDE SUB/FUNC");
                return 0;
            }
            routine_return();
            return 1;
        default:
            break;
        }
    }
}
