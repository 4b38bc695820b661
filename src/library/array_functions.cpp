// LBOUND, UBOUND and ARRAY, the constructor that bracketed array literals compile to.
#include <cstdint>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {

// The dimension argument after ',' (1 when there is none).
int32_t bound_dimension()
{
    if (peek_byte() != BC_SEP || exec.code[exec.pc + 1] != ',')
        return 1;
    exec.pc += 2;
    return arg_int();
}

// LBOUND(array [, dim]), UBOUND(array [, dim])
void fn_bound(int32_t code, Variant*, Variant* result)
{
    bool lower = code == BC_F_LBOUND;
    if (peek_byte() != BC_VAR) {
        err_type_mismatch();
        return;
    }
    Variant* v = nullptr;
    if (lower) {
        v = fetch_var_ref();
    } else {
        // UBOUND takes the variable itself, never one of its elements.
        exec.pc += 1;
        int32_t index = fetch_int();
        v = index >= 0 && index < exec.var_count ? exec.vars[index] : nullptr;
    }
    if (!v || exec_stopped())
        return;
    if (v->type != VT_ARRAY) {
        if (lower)
            err_lbound_not_array();
        else
            err_ubound_not_array();
        return;
    }
    // The bounds are taken before the dimension is read: its expression may call a routine
    // that frees or reshapes the array.
    int32_t dims = v->dims;
    int32_t bounds[VARIANT_MAX_DIMS];
    for (int32_t k = 0; k < dims && k < VARIANT_MAX_DIMS; ++k)
        bounds[k] = lower ? value_lower(v)[k] : value_upper(v)[k];
    int32_t dim = bound_dimension();
    if (exec_stopped())
        return;
    if (dim < 1 || dim > dims || dim > VARIANT_MAX_DIMS) {
        // dim - 1 wraps like every integer subtraction of the language
        if (lower)
            error_runtime("LBOUND: Array of %d dimensions (%d)", dims,
                          static_cast<int32_t>(static_cast<uint32_t>(dim) - 1u));
        else
            error_runtime("UBOUND: Array of %d dimensions", dims);
        return;
    }
    value_put_int(result, bounds[dim - 1]);
}

// One value of an array literal with its place.
struct Item {
    int32_t row, col;
    Variant value;
};

void release_items(std::vector<Item>& items)
{
    for (Item& it : items)
        value_release(&it.value);
}

// ARRAY(items): "," moves to the next column, ";" to the next row
void fn_array(int32_t, Variant*, Variant* result)
{
    std::vector<Item> items;
    int32_t row = 0, col = 0, cols = 0;
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_RPR || c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size)
            break;
        if (c == BC_SEP) {
            char sep = static_cast<char>(exec.code[exec.pc + 1]);
            exec.pc += 2;
            if (sep == ';') {
                ++row;
                col = 0;
            } else {
                ++col;
            }
            continue;
        }
        Item it{row, col, {}};
        value_reset(&it.value);
        uint32_t before = exec.pc;
        expr_evaluate(&it.value);
        if (exec_stopped() || exec.pc == before) {
            value_release(&it.value);
            release_items(items);
            if (!exec_stopped())
                err_internal_syntax("array", 1);
            return;
        }
        items.push_back(it);
        if (col + 1 > cols)
            cols = col + 1;
    }
    int32_t rows = row + 1;
    if (static_cast<int64_t>(rows) * cols > INT32_MAX / static_cast<int32_t>(sizeof(Variant))) {
        release_items(items);
        err_invalid_parameter();
        return;
    }
    if (rows > 1)
        value_make_matrix(result, rows, cols);
    else
        value_make_vector(result, cols);
    // The values move into their places; nothing is copied.
    for (Item& it : items)
        result->a[it.row * cols + it.col] = it.value;
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry array_functions[] = {
    {BC_F_LBOUND, fn_bound},
    {BC_F_UBOUND, fn_bound},
    {BC_F_ARRAY, fn_array},
};

} // namespace

void array_functions_register()
{
    for (const FunctionEntry& f : array_functions)
        builtin_add_function(f.code, f.handler);
}
