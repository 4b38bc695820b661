// The functions that search or classify a value and give an integer: INSTR, RINSTR, LEN,
// EMPTY, ISARRAY, ISNUMBER, ISSTRING.
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "library/strlib_handlers.h"
#include "library/text_ops.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

// INSTR([start,] s, find), RINSTR([start,] s, find)
void fn_instr(int32_t code, Variant*, Variant* result)
{
    ArgText text, pattern;
    int32_t start = 1;
    if (arg_list("iTT", &start, &text, &pattern) < 0)
        return;
    std::string_view s = text.view(), find = pattern.view();
    if (s.empty()) {
        value_put_int(result, 0);
        return;
    }
    if (start < 1 || static_cast<size_t>(start) > s.size()) {
        err_string_index_range();
        return;
    }
    int32_t at = code == BC_F_INSTR ? text_instr(s, find, start - 1) : text_rinstr(s, find, start - 1);
    value_put_int(result, at);
}

// True when the whole text is one integer or real literal, white space around it aside.
bool numeric_text(const char* text)
{
    char digits[NUM_DIGITS_SIZE];
    int kind = 0;
    int32_t ival = 0;
    double rval = 0;
    const char* rest = num_parse(text, digits, &kind, &ival, &rval);
    return (kind == NUM_INT || kind == NUM_REAL) && rest && *rest == 0;
}

int32_t classify(int32_t code, const Variant* v)
{
    switch (code) {
    case BC_F_LEN:
        return value_length(v);
    case BC_F_EMPTY:
        return value_is_blank(v);
    case BC_F_ISARRAY:
        return v->type == VT_ARRAY;
    case BC_F_ISNUMBER:
        return value_is_number(v) || (v->type == VT_STR && numeric_text(v->s ? v->s : ""));
    default:
        return v->type == VT_STR && !numeric_text(v->s ? v->s : "");
    }
}

// LEN(x), EMPTY(x), ISARRAY(x), ISNUMBER(x), ISSTRING(x)
void fn_classify(int32_t code, Variant*, Variant* result)
{
    // A variable is looked at where it is, so that LEN of a large array copies nothing.
    if (next_is_var()) {
        Variant* v = fetch_var_ref();
        if (v && !exec_stopped())
            value_put_int(result, classify(code, v));
        return;
    }
    Variant tmp;
    value_reset(&tmp);
    expr_evaluate(&tmp);
    if (!exec_stopped())
        value_put_int(result, classify(code, &tmp));
    value_release(&tmp);
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry query_functions[] = {
    {BC_F_INSTR, fn_instr},       {BC_F_RINSTR, fn_instr},      {BC_F_LEN, fn_classify},
    {BC_F_EMPTY, fn_classify},    {BC_F_ISARRAY, fn_classify},  {BC_F_ISNUMBER, fn_classify},
    {BC_F_ISSTRING, fn_classify},
};

} // namespace

void string_query_functions_register()
{
    for (const FunctionEntry& f : query_functions)
        builtin_add_function(f.code, f.handler);
}
