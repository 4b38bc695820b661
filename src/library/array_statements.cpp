// SORT, SEARCH and SWAP.
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "library/array_ops.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {

// The ordering of SORT and SEARCH under USE: the expression's integer value with X and Y bound.
struct UseOrder {
    HeldArray held;   // the array being worked on
    uint32_t expr_pc; // the USE expression
    const char* what; // the statement, for the message when the array changed under it
};

int plain_compare(const Variant* a, const Variant* b, void*)
{
    return value_compare(a, b);
}

int use_compare(const Variant* a, const Variant* b, void* context)
{
    auto* order = static_cast<UseOrder*>(context);
    Variant x, y;
    value_reset(&x);
    value_reset(&y);
    value_assign(&x, a);
    value_assign(&y, b);
    use_expr_2(&x, &y, order->expr_pc);
    int r = exec_stopped() ? 0 : value_as_int(&x);
    value_release(&x);
    value_release(&y);
    strlib_still_held(&order->held, order->what);
    return r;
}

// The array variable SORT or SEARCH works on; nullptr when there is none, after not_array
// has raised its error if the variable holds no array.
Variant* take_array(uint32_t* ref_pc, void (*not_array)())
{
    Variant* arr = strlib_take_var(ref_pc);
    if (arr && arr->type != VT_ARRAY) {
        not_array();
        return nullptr;
    }
    return arr;
}

// SORT array [USE expr]
void stmt_sort(int32_t)
{
    uint32_t ref_pc = 0;
    Variant* arr = take_array(&ref_pc, err_sort_not_array);
    if (!arr)
        return;
    UseClause use = strlib_use_clause();
    if (!use.present) {
        array_sort(arr->a, arr->size, plain_compare, nullptr, false);
        return;
    }
    UseOrder order{{}, use.expr_pc, "SORT"};
    strlib_hold(&order.held, ref_pc, arr);
    array_sort(arr->a, arr->size, use_compare, &order, true);
    exec.pc = use.after_pc;
}

// True when p is inside the element storage of tree or of an array nested in it.
bool inside(const Variant* tree, const Variant* p)
{
    if (tree->type != VT_ARRAY || tree->size == 0)
        return false;
    if (p >= tree->a && p < tree->a + tree->size)
        return true;
    for (int32_t k = 0; k < tree->size; ++k)
        if (tree->a[k].type == VT_ARRAY && inside(&tree->a[k], p))
            return true;
    return false;
}

// SEARCH array, key, var [USE expr]
void stmt_search(int32_t)
{
    uint32_t ref_pc = 0;
    Variant* arr = take_array(&ref_pc, err_search_not_array);
    if (!arr)
        return;
    UseOrder order{{}, 0, "SEARCH"};
    strlib_hold(&order.held, ref_pc, arr);
    Variant key;
    value_reset(&key);
    arg_comma();
    if (!exec_stopped())
        arg_expr(&key);
    if (!exec_stopped())
        arg_comma();
    uint32_t var_pc = 0;
    Variant* var = exec_stopped() ? nullptr : strlib_take_var(&var_pc);
    if (!var || !strlib_still_held(&order.held, "SEARCH")) {
        value_release(&key);
        return;
    }
    UseClause use = strlib_use_clause();
    order.expr_pc = use.expr_pc;
    int32_t first = value_lower(arr)[0];
    // The result variable may be the array itself or hold it; then nothing is left to search.
    bool array_gone = var == arr || inside(var, arr);
    if (!exec_storage_free(var, "SEARCH")) {
        value_release(&key);
        return;
    }
    value_put_int(var, first - 1);
    int32_t at = -1;
    if (!array_gone) {
        strlib_hold(&order.held, ref_pc, arr);
        at = array_search(arr->a, arr->size, &key, use.present ? use_compare : plain_compare, &order);
    }
    value_release(&key);
    if (exec_stopped())
        return;
    if (use.present)
        exec.pc = use.after_pc;
    if (at < 0)
        return;
    if (use.present) {
        // The result variable is found again: the expression's code may have moved it.
        uint32_t resume = exec.pc;
        exec.pc = var_pc;
        var = fetch_var_ref();
        exec.pc = resume;
        if (!var || exec_stopped())
            return;
    }
    value_put_int(var, first + at);
}

// SWAP a, b
void stmt_swap(int32_t)
{
    uint32_t a_pc = 0, b_pc = 0;
    Variant* a = strlib_take_var(&a_pc);
    if (!a)
        return;
    bool a_element = last_ref_was_element();
    uint32_t calls = exec.call_count;
    arg_comma();
    Variant* b = exec_stopped() ? nullptr : strlib_take_var(&b_pc);
    if (!b)
        return;
    if (a_element && calls != exec.call_count) {
        // Finding b ran user code, which may have moved a.
        uint32_t resume = exec.pc;
        exec.pc = a_pc;
        a = fetch_var_ref();
        exec.pc = resume;
        if (!a || exec_stopped())
            return;
    }
    if (a == b)
        return;
    if (a->konst || b->konst) {
        error_runtime("CANNOT USE CONSTANT");
        return;
    }
    // An array exchanged with one of its own elements would end up holding itself.
    if (inside(a, b) || inside(b, a)) {
        err_invalid_parameter();
        return;
    }
    Variant t = *a;
    *a = *b;
    *b = t;
}

struct ProcedureEntry {
    int32_t code;
    BuiltinProcedure handler;
};

const ProcedureEntry array_procedures[] = {
    {BC_P_SORT, stmt_sort},
    {BC_P_SEARCH, stmt_search},
    {BC_P_SWAP, stmt_swap},
};

} // namespace

void array_statements_register()
{
    for (const ProcedureEntry& p : array_procedures)
        builtin_add_procedure(p.code, p.handler);
}
