// The string functions that read their own argument list and give a string: cutting,
// replacing, repeating and enclosing.
#include <climits>
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "library/strlib_handlers.h"
#include "library/text_ops.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

// A count argument the call left out; no count a program gives can be told from it by the result.
constexpr int32_t COUNT_OMITTED = INT32_MIN;

// A lone integer constant or numeric variable at p, read as arg_list reads an 'I' argument.
bool lone_int(const uint8_t* p, int32_t* value)
{
    int32_t n;
    memcpy(&n, p + 1, 4);
    if (p[0] == BC_I32) {
        *value = n;
        return true;
    }
    if (p[0] != BC_VAR || n < 0 || n >= exec.var_count || !value_is_number(exec.vars[n]))
        return false;
    *value = value_as_int(exec.vars[n]);
    return true;
}

// MID(s, start [, len]) with s a string variable and start and len lone numbers: nothing to
// evaluate, so the text is cut from the variable without the argument table and its copy.
// False, with nothing done, when the general path is needed.
bool mid_of_variable(Variant* result)
{
    const uint8_t* p = exec.code + exec.pc;
    if (exec.pc + 22 >= exec.code_size || p[0] != BC_VAR || p[5] != BC_SEP || p[6] != ',')
        return false;
    int32_t var;
    memcpy(&var, p + 1, 4);
    if (var < 0 || var >= exec.var_count || exec.vars[var]->type != VT_STR)
        return false;
    int32_t start = 0, len = -1;
    if (!lone_int(p + 7, &start))
        return false;
    uint32_t end = 12;
    if (p[12] == BC_SEP && p[13] == ',') {
        if (!lone_int(p + 14, &len))
            return false;
        end = 19;
    }
    if (p[end] != BC_RPR)
        return false;
    exec.pc += end;
    const char* text = exec.vars[var]->s;
    std::string_view s = text ? std::string_view(text) : std::string_view();
    // The memory figures stay those of the general path: its argument table, the records
    // of constant arguments and the copy of the text.
    Variant* held[2] = {nullptr, nullptr};
    int owned = 0;
    for (uint32_t at : {7u, 14u})
        if (at < end && p[at] == BC_I32)
            held[owned++] = exec_value_new();
    memmgr_count_transient(ARG_TABLE_BYTES + s.size() + 1);
    for (int i = 0; i < owned; ++i)
        exec_value_delete(held[i]);
    if (start < 1 || static_cast<size_t>(start) > s.size()) {
        err_string_index_range();
        return true;
    }
    strlib_put_view(result, text_mid(s, start, len));
    return true;
}

// STRING(n, code) or STRING(n, s)
void fn_string(int32_t, Variant*, Variant* result)
{
    ArgTexts a;
    int32_t n = 0, code = COUNT_OMITTED;
    int count = arg_list("Iis", &n, &code, &a.t[0]);
    if (count < 0)
        return;
    if (count != 2 || n == 0 || (!a.t[0] && code == COUNT_OMITTED) || (a.t[0] && !a.t[0][0])) {
        err_invalid_parameter();
        return;
    }
    // A number stands for the byte of its low eight bits; the byte 0 ends the text at once.
    char byte = static_cast<char>(code);
    std::string_view unit = a.t[0] ? a.view(0) : std::string_view(&byte, byte ? 1 : 0);
    if (n > 0 && !strlib_text_fits(static_cast<int64_t>(n) * static_cast<int64_t>(unit.size())))
        return;
    strlib_put_view(result, text_repeat(unit, n));
}

// SQUEEZE(s), CHOP(s)
void fn_one_text(int32_t code, Variant*, Variant* result)
{
    ArgTexts a;
    if (arg_list("S", &a.t[0]) < 0)
        return;
    if (code == BC_F_SQUEEZE)
        strlib_put_view(result, text_squeeze(a.view(0)));
    else
        strlib_put_view(result, text_chop(a.view(0)));
}

// LEFT(s [, n]), RIGHT(s [, n])
void fn_left_right(int32_t code, Variant*, Variant* result)
{
    ArgTexts a;
    int32_t n = 1;
    if (arg_list("Si", &a.t[0], &n) < 0)
        return;
    strlib_put_view(result, code == BC_F_LEFT ? text_left(a.view(0), n) : text_right(a.view(0), n));
}

// LEFTOF(s, sep), RIGHTOF(s, sep), LEFTOFLAST(s, sep), RIGHTOFLAST(s, sep)
void fn_separated(int32_t code, Variant*, Variant* result)
{
    ArgTexts a;
    if (arg_list("SS", &a.t[0], &a.t[1]) < 0)
        return;
    std::string_view s = a.view(0), sep = a.view(1);
    switch (code) {
    case BC_F_LEFTOF:
        strlib_put_view(result, text_leftof(s, sep));
        break;
    case BC_F_RIGHTOF:
        strlib_put_view(result, text_rightof(s, sep));
        break;
    case BC_F_LEFTOFLAST:
        strlib_put_view(result, text_leftoflast(s, sep));
        break;
    default:
        strlib_put_view(result, text_rightoflast(s, sep));
    }
}

// MID(s, start [, len])
void fn_mid(int32_t, Variant*, Variant* result)
{
    if (mid_of_variable(result))
        return;
    ArgTexts a;
    int32_t start = 0, len = -1;
    if (arg_list("SIi", &a.t[0], &start, &len) < 0)
        return;
    std::string_view s = a.view(0);
    if (start < 1 || static_cast<size_t>(start) > s.size()) {
        err_string_index_range();
        return;
    }
    strlib_put_view(result, text_mid(s, start, len));
}

// REPLACE(s, pos, new [, len])
void fn_replace(int32_t, Variant*, Variant* result)
{
    ArgTexts a;
    int32_t pos = 0, len = COUNT_OMITTED;
    if (arg_list("SISi", &a.t[0], &pos, &a.t[1], &len) < 0)
        return;
    std::string_view s = a.view(0), repl = a.view(1);
    if (pos < 1 || static_cast<size_t>(pos) - 1 > s.size()) {
        err_string_index_range();
        return;
    }
    if (len == COUNT_OMITTED)
        len = static_cast<int32_t>(repl.size());
    strlib_put_view(result, text_replace(s, pos - 1, repl, len));
}

// ENCLOSE(s [, pair])
void fn_enclose(int32_t, Variant*, Variant* result)
{
    ArgTexts a;
    if (arg_list("Ss", &a.t[0], &a.t[1]) < 0)
        return;
    strlib_put_view(result, text_enclose(a.view(0), a.t[1] ? a.view(1) : std::string_view("\"\"")));
}

// DISCLOSE(s [, pairs [, ignore]])
void fn_disclose(int32_t, Variant*, Variant* result)
{
    ArgTexts a;
    if (arg_list("Sss", &a.t[0], &a.t[1], &a.t[2]) < 0)
        return;
    strlib_put_view(result, text_disclose(a.view(0), a.t[1], a.t[2]));
}

// TRANSLATE(s, what [, with])
void fn_translate(int32_t, Variant*, Variant* result)
{
    ArgTexts a;
    if (arg_list("SSs", &a.t[0], &a.t[1], &a.t[2]) < 0)
        return;
    std::string_view s = a.view(0), what = a.view(1), with = a.view(2);
    // Only a replacement longer than what it replaces can make the text grow past the limit.
    if (!what.empty() && with.size() > what.size()) {
        int64_t grown = static_cast<int64_t>(text_count(s, what)) * static_cast<int64_t>(with.size() - what.size());
        if (!strlib_text_fits(static_cast<int64_t>(s.size()) + grown))
            return;
    }
    strlib_put_view(result, text_translate(s, what, with));
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry cut_functions[] = {
    {BC_F_STRING, fn_string},        {BC_F_SQUEEZE, fn_one_text},        {BC_F_CHOP, fn_one_text},
    {BC_F_LEFT, fn_left_right},      {BC_F_RIGHT, fn_left_right},        {BC_F_LEFTOF, fn_separated},
    {BC_F_RIGHTOF, fn_separated},    {BC_F_LEFTOFLAST, fn_separated},    {BC_F_RIGHTOFLAST, fn_separated},
    {BC_F_MID, fn_mid},              {BC_F_REPLACE, fn_replace},         {BC_F_ENCLOSE, fn_enclose},
    {BC_F_DISCLOSE, fn_disclose},    {BC_F_TRANSLATE, fn_translate},
};

} // namespace

void string_cut_functions_register()
{
    for (const FunctionEntry& f : cut_functions)
        builtin_add_function(f.code, f.handler);
}
