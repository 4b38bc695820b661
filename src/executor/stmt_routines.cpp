#include "compiler/keywords.h"
#include "executor/exec_lines.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

namespace {

bool is_frame(uint8_t kind) { return kind == BC_FUNC || kind == BC_SUB; }

void free_owned(ExecNode* args, int from, int to) {
    for (int i = from; i < to; ++i)
        if (args[i].mode == ARG_OWNED && args[i].p) exec_value_delete(args[i].p);
}

// An argument's node pushed; an owned value goes back when the push fails.
bool push_argument(ExecNode& n, int* count) {
    if (!stack_push(&n)) {
        if (n.mode == ARG_OWNED) exec_value_delete(n.p);
        return false;
    }
    ++*count;
    return true;
}

// Reads the argument list after '(' up to its ')' and pushes one node per argument.
bool push_arguments(int* count) {
    exec.pc += 1;
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_RPR) {
            exec.pc += 1;
            return true;
        }
        if (c == BC_SEP) {
            exec.pc += 2;
            continue;
        }
        if (c == BC_EOC) {
            exec.pc += 1;
            continue;
        }
        if (exec.pc >= exec.code_size || c == BC_TLN) {
            err_internal_syntax(EXEC_MODULE, 80);
            return false;
        }
        ExecNode n{};
        n.kind = BC_VAR;
        if (next_is_var()) {
            n.mode = ARG_REF;
            n.p = fetch_var_ref();
            if (!n.p || run_state) return false;
            n.element = last_ref_was_element();
        } else {
            if (run_state) return false;
            n.mode = ARG_OWNED;
            n.p = exec_value_new();
            expr_evaluate(n.p);
            if (run_state) {
                exec_value_delete(n.p);
                return false;
            }
        }
        if (!push_argument(n, count)) return false;
    }
}

// The nodes push_arguments pushes, from what the fast form knows of each argument: a
// variable's record, a number worked out in place, a user function called at once, the
// evaluator for the rest. The entry is read before each argument: a CHAIN inside a call
// frees it, and then the run has stopped.
bool push_known_arguments(const FastArg* args, int n, uint32_t end, int* count) {
    for (int i = 0; i < n; ++i) {
        const FastArg a = args[i];
        ExecNode node{};
        node.kind = BC_VAR;
        if (a.var >= 0 && exec.vars[a.var]) {
            node.mode = ARG_REF;
            node.p = exec.vars[a.var];
        } else {
            node.mode = ARG_OWNED;
            node.p = exec_value_new();
            if (!a.expr || !fast_eval(a.expr, node.p)) {
                exec.pc = a.start;
                if (a.var == FAST_ARG_CALL) expr_call_function(node.p);
                else expr_evaluate(node.p);
                if (run_state || !exec.code) {
                    exec_value_delete(node.p);
                    return false;
                }
            }
        }
        if (!push_argument(node, count)) return false;
    }
    exec.pc = end;
    return true;
}

constexpr int BIND_AT_ONCE_MAX = 16;  // arguments bound at once at most

// The count argument nodes on top of the stack bound to the by-value parameters of the
// routine at target, the frame first: the nodes and slots routine_bind_params leaves, without
// pushing the frame over the arguments and taking them all off again. False, with nothing
// done, when the routine's PARAM must run.
bool bind_at_once(uint32_t target, int count, ExecNode& frame) {
    int params;
    uint32_t body;
    ExecStack& s = exec.stack;
    if (count > BIND_AT_ONCE_MAX || s.count + 1 >= EXEC_STACK_SLOTS || !fast_value_params(target, &params, &body) ||
        params != count)
        return false;
    ExecNode args[BIND_AT_ONCE_MAX];
    for (int i = count - 1; i >= 0; --i) stack_pop(&args[i]);
    stack_push(&frame);
    if (frame.b != -1) exec.vars[frame.b] = exec_value_new();
    ++exec.call_count;
    const uint32_t list = target + 2;
    for (int i = 0; i < count; ++i) {
        ExecNode saved{};
        saved.kind = BC_CRV;
        saved.a = peek_int(list + 5u * static_cast<uint32_t>(i) + 1);
        saved.p = exec.vars[saved.a];
        stack_push(&saved);
        if (args[i].mode == ARG_OWNED) {
            exec.vars[saved.a] = args[i].p;
        } else {
            exec.vars[saved.a] = exec_value_new();
            value_assign(exec.vars[saved.a], args[i].p);
        }
    }
    exec.pc = body;
    return true;
}
}  // namespace

// CALL of a SUB (BC_UDP) or FUNC (BC_UDF): target, result variable, (arguments)
void routine_call(uint8_t kind) {
    if (fast_call(kind)) return;
    int known, count = 0;
    uint32_t end;
    const FastArg* args = fast_call_arguments(exec.pc - 1, &known, &end);
    uint32_t target = static_cast<uint32_t>(fetch_int());
    int32_t result = fetch_int();
    if (args) {
        if (!push_known_arguments(args, known, end, &count)) return;
    } else if (peek_byte() == BC_LPR && !push_arguments(&count)) {
        return;
    }
    ExecNode frame{};
    frame.kind = kind;
    frame.a = static_cast<int32_t>(exec.pc);
    frame.mode = static_cast<uint16_t>(count);
    frame.b = result;
    frame.c = run_line;
    if (result != -1) {
        if (result < 0 || result >= exec.var_count) {
            err_internal_syntax(EXEC_MODULE, 81);
            return;
        }
        frame.p = exec.vars[result];
    }
    if (bind_at_once(target, count, frame)) return;
    if (!stack_push(&frame)) return;
    if (result != -1) exec.vars[result] = exec_value_new();
    ++exec.call_count;
    exec.pc = target;
}

// PARAM n, [flags index] ... at the start of a routine's body
void routine_bind_params() {
    ExecNode frame;
    stack_pop(&frame);
    if (frame.kind == NODE_NONE) return;
    if (!is_frame(frame.kind)) {
        err_stack_mess();
        return;
    }
    int n = exec.code[exec.pc++];
    uint32_t params = exec.pc;
    exec.pc += 5u * static_cast<uint32_t>(n);
    if (n != frame.mode) {
        stack_push(&frame);
        err_internal_params(EXEC_MODULE, 82);
        return;
    }
    ExecNode args[256];
    for (int i = n - 1; i >= 0; --i) {
        stack_pop(&args[i]);
        if (args[i].kind != BC_VAR) {
            free_owned(args, i + 1, n);
            if (args[i].kind != NODE_NONE) err_stack_mess();
            return;
        }
    }
    stack_push(&frame);
    for (int i = 0; i < n; ++i) {
        uint8_t flags = exec.code[params + 5u * static_cast<uint32_t>(i)];
        int32_t k = peek_int(params + 5u * static_cast<uint32_t>(i) + 1);
        ExecNode saved{};
        saved.a = k;
        saved.p = exec.vars[k];
        if (flags & PARAM_BYREF) {
            if (args[i].mode == ARG_OWNED) {
                free_owned(args, i, n);
                err_param_byref(i);
                return;
            }
            saved.kind = BC_BYREF;
            saved.element = args[i].element;
        } else {
            saved.kind = BC_CRV;
        }
        if (!stack_push(&saved)) {
            free_owned(args, i, n);
            return;
        }
        if (saved.kind == BC_BYREF || args[i].mode == ARG_OWNED) exec.vars[k] = args[i].p;
        else {
            exec.vars[k] = exec_value_new();
            value_assign(exec.vars[k], args[i].p);
        }
    }
}

// LOCAL var, ...
void routine_locals() {
    int n = exec.code[exec.pc++];
    for (int i = 0; i < n && run_state == 0; ++i) {
        ExecNode saved{};
        saved.kind = BC_CRV;
        saved.a = fetch_int();
        saved.p = exec.vars[saved.a];
        if (!stack_push(&saved)) return;
        exec.vars[saved.a] = exec_value_new();
    }
}

namespace {
// The result of the FUNC whose return routine_return_to_caller made, until the evaluator
// that called it takes it: nothing else runs in between, so it needs no node of its own.
Variant* returned_result = nullptr;

// Saved slots back and the nodes above the nearest frame taken off, read where they lie;
// the frame into *frame. False, with nothing more done, when the stack ran out or the run
// stopped on the way.
bool unwind_to_frame(ExecNode* frame) {
    ExecStack& s = exec.stack;
    for (;;) {
        if (s.count <= 0) {
            stack_underflow_raise(frame);
            return false;
        }
        const ExecNode& n = s.nodes[--s.count];
        if (n.element) --s.element_refs;
        if (run_state) {  // a break during the return: what the node saved still goes back
            stack_node_release(n);
            return false;
        }
        if (is_frame(n.kind)) {
            *frame = n;
            return true;
        }
        if (n.kind == BC_CRV) {
            exec_value_delete(exec.vars[n.a]);
            exec.vars[n.a] = n.p;
        } else {
            stack_node_release(n);
        }
    }
}

// The return, the FUNC's result pushed as a BC_RET node or (to_caller) kept for the caller.
void return_from_routine(bool to_caller) {
    ExecNode n;
    if (!unwind_to_frame(&n)) return;
    if (n.b != -1) {
        Variant* value = exec.vars[n.b];
        exec.vars[n.b] = n.p;
        if (n.kind == BC_SUB) {
            // A FUNC called as a statement: nothing takes its result.
            exec_value_delete(value);
        } else if (to_caller) {
            returned_result = value;
        } else {
            ExecNode result{};
            result.kind = BC_RET;
            result.p = value;
            stack_push(&result);
        }
    }
    exec.pc = static_cast<uint32_t>(n.a);
    exec_line_resume(n.c);
}
}  // namespace

// END of a SUB or FUNC body, EXIT SUB/FUNC
void routine_return() { return_from_routine(false); }

void routine_return_to_caller() { return_from_routine(true); }

Variant* routine_take_result() {
    Variant* v = returned_result;
    returned_result = nullptr;
    return v;
}
