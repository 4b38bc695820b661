/*
 * Keeps the executor's runtime stack and record pool, and undoes what stack nodes saved. A dropped
 * node passes through stack_pop, which lowers element_refs, then stack_node_release, which
 * restores pointers in exec.vars and recycles owned records. While element_refs is zero,
 * exec_storage_free needs no scan of the nodes.
 */
#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

ExecState exec;

ExecValuePool exec_value_pool;

int exec_value_pool_count() { return exec_value_pool.count; }

// Records already pooled count: with 5 held, n = 8 allocates 3.
void exec_value_pool_reserve(int n) {
    ExecValuePool& pool = exec_value_pool;
    while (pool.count < n && pool.count < EXEC_POOL_MAX) pool.free[pool.count++] = value_alloc();
}

void exec_value_pool_free() {
    ExecValuePool& pool = exec_value_pool;
    while (pool.count > 0) value_free(pool.free[--pool.count]);
}

void stack_reset() {
    exec.stack.count = 0;
    exec.stack.element_refs = 0;
}

void stack_overflow_raise() { err_stack_overflow(); }

void stack_underflow_raise(ExecNode* node) {
    err_stack_underflow();
    // stack_pop_free passes an otherwise unset node, and this kind makes stack_node_release do
    // nothing.
    if (node) node->kind = NODE_NONE;
}

void stack_node_release(const ExecNode& n) {
    switch (n.kind) {
    case BC_VAR:
        if (n.mode == ARG_OWNED && n.p) exec_value_delete(n.p);
        break;
    case BC_CRV:
        exec_value_delete(exec.vars[n.a]);
        exec.vars[n.a] = n.p;
        break;
    // The slot refers to storage the call does not own, so the pointer is put back without the
    // delete BC_CRV needs.
    case BC_BYREF:
        exec.vars[n.a] = n.p;
        break;
    case BC_RET:
        exec_value_delete(n.p);
        break;
    case BC_FUNC:
    case BC_SUB:  // a FUNC called as a statement keeps its result variable too
        if (n.b != -1) {
            exec_value_delete(exec.vars[n.b]);
            exec.vars[n.b] = n.p;
        }
        break;
    case BC_FOR:
        if (n.mode == BC_FORIN && n.flag && n.q) value_free(n.q);
        break;
    default:
        break;
    }
}

void stack_pop_free() {
    ExecNode n;
    stack_pop(&n);
    stack_node_release(n);
}

namespace {
bool points_into(const Variant* array, const Variant* ref) {
    if (array->type != VT_ARRAY || !array->a) return false;
    const Variant* first = array->a;
    // The bound is capacity, not size: with size 10 and capacity 16, a reference to slot 12 still
    // counts as inside.
    if (ref >= first && ref < first + value_capacity(array)) return true;
    for (int32_t i = 0; i < array->size; ++i)
        if (first[i].type == VT_ARRAY && points_into(&first[i], ref)) return true;
    return false;
}

const Variant* node_reference(const ExecNode& n) {
    // The live reference sits in the variable slot; p holds the pointer saved from before the
    // call.
    if (n.kind == BC_BYREF) return exec.vars[n.a];
    if (n.kind == BC_FOR) return n.q;
    return n.p;
}
}  // namespace

bool exec_value_holds(const Variant* array, const Variant* ref) { return points_into(array, ref); }

bool exec_storage_free(const Variant* v, const char* what) {
    if (exec.stack.element_refs == 0 || v->type != VT_ARRAY) return true;
    for (int32_t i = 0; i < exec.stack.count; ++i) {
        const ExecNode& n = exec.stack.nodes[i];
        if (n.element && points_into(v, node_reference(n))) {
            error_runtime("%s: an element of this array is passed BYREF and in use", what);
            return false;
        }
    }
    return true;
}
