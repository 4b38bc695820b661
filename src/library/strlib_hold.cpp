/*
 * Holds an array variable across user code that may resize or free it, and reads the text
 * arguments and USE clauses of statements. A hold records where the reference starts in the code;
 * once a user routine has run, the reference is evaluated again from there and must match what was
 * recorded.
 */
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

bool strlib_arg_text(Variant* v)
{
    arg_text(v);
    if (exec_stopped())
        return false;
    if (v->type == VT_STR)
        return true;
    err_eval_is_array();
    return false;
}

Variant* strlib_take_var(uint32_t* ref_pc)
{
    if (!next_is_var()) {
        err_type_mismatch();
        return nullptr;
    }
    *ref_pc = exec.pc;
    Variant* v = fetch_var_ref();
    return exec_stopped() ? nullptr : v;
}

void strlib_hold(HeldArray* h, uint32_t ref_pc, Variant* v)
{
    h->ref_pc = ref_pc;
    h->v = v;
    // A variable that is no array is held as null and 0, so a loop over the held size does
    // nothing.
    h->storage = v->type == VT_ARRAY ? v->a : nullptr;
    h->size = v->type == VT_ARRAY ? v->size : 0;
    h->calls = exec.call_count;
}

bool strlib_still_held(HeldArray* h, const char* what)
{
    if (exec_stopped())
        return false;
    if (h->calls == exec.call_count)
        return true;
    uint32_t resume = exec.pc;
    exec.pc = h->ref_pc;
    Variant* v = fetch_var_ref();
    exec.pc = resume;
    // Taken after the fetch, so routine calls made by evaluating the reference itself do not force
    // another check.
    h->calls = exec.call_count;
    if (exec_stopped())
        return false;
    if (v == h->v && v->type == VT_ARRAY && v->a == h->storage && v->size == h->size)
        return true;
    error_runtime("%s: ARRAY CHANGED BY USE EXPRESSION", what);
    return false;
}

UseClause strlib_use_clause()
{
    UseClause use{false, 0, 0};
    if (peek_byte() != BC_USE)
        return use;
    exec.pc += 1;
    use.present = true;
    use.expr_pc = static_cast<uint32_t>(fetch_int());
    use.after_pc = static_cast<uint32_t>(fetch_int());
    return use;
}
