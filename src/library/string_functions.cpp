// The string functions that take one evaluated argument: ASC and VAL, and the conversions
// whose result is preset to a string.
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "executor/builtin.h"
#include "library/strlib_handlers.h"
#include "library/text_ops.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"
#include "runtime/platform.h"

namespace {


// The text of arg, numbers turned into text; false after an error (an array).
bool text_arg(Variant* arg, std::string_view* out)
{
    const char* t = value_text_of(arg);
    if (exec_stopped())
        return false;
    *out = t;
    return true;
}

// ASC(x)
void fn_asc(int32_t, Variant* arg, Variant* result)
{
    std::string_view t;
    if (text_arg(arg, &t))
        value_put_int(result, t.empty() ? 0 : static_cast<unsigned char>(t[0]));
}

// VAL(x)
void fn_val(int32_t, Variant* arg, Variant* result)
{
    const char* t = value_text_of(arg);
    if (!exec_stopped())
        value_put_real(result, num_value(t));
}

// CHR(n)
void fn_chr(int32_t, Variant* arg, Variant* result)
{
    char c = static_cast<char>(value_as_int(arg));
    if (!exec_stopped())
        value_put_bytes(result, &c, c ? 1 : 0);
}

// STR(x)
void fn_str(int32_t, Variant* arg, Variant* result)
{
    // A string is taken as it is; value_to_text gives the decimal and real-to-text forms.
    value_assign(result, arg);
    value_to_text(result);
}

// OCT(n), HEX(n), BIN(n)
void fn_radix(int32_t code, Variant* arg, Variant* result)
{
    int32_t n = value_as_int(arg);
    if (exec_stopped())
        return;
    std::string t = code == BC_F_OCT ? text_octal(n) : code == BC_F_HEX ? text_hex(n) : text_binary(n);
    strlib_put_view(result, t);
}

// LCASE(s), UCASE(s)
void fn_case(int32_t code, Variant* arg, Variant* result)
{
    std::string_view t;
    if (text_arg(arg, &t))
        strlib_put_view(result, code == BC_F_LCASE ? text_lcase(t) : text_ucase(t));
}

// LTRIM(s), RTRIM(s), TRIM(s)
void fn_trim(int32_t code, Variant* arg, Variant* result)
{
    std::string_view t;
    if (!text_arg(arg, &t))
        return;
    strlib_put_view(result, code == BC_F_LTRIM ? text_ltrim(t) : code == BC_F_RTRIM ? text_rtrim(t) : text_trim(t));
}

// SPACE(n)
void fn_space(int32_t, Variant* arg, Variant* result)
{
    int32_t n = value_as_int(arg);
    if (!exec_stopped() && strlib_text_fits(n))
        strlib_put_view(result, text_repeat(" ", n));
}

// TAB(n), CAT(n)
void fn_console_code(int32_t code, Variant* arg, Variant* result)
{
    int32_t n = value_as_int(arg);
    if (!exec_stopped())
        strlib_put_view(result, code == BC_F_TAB ? text_column(n) : text_attribute(n));
}

// ENVIRON(name)
void fn_environ(int32_t, Variant* arg, Variant* result)
{
    std::string_view t;
    if (!text_arg(arg, &t))
        return;
    const char* value = platform_getenv(t.data());
    value_put_text(result, value ? value : "");
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry string_functions[] = {
    {BC_F_ASC, fn_asc},     {BC_F_VAL, fn_val},     {BC_F_CHR, fn_chr},
    {BC_F_STR, fn_str},     {BC_F_OCT, fn_radix},   {BC_F_HEX, fn_radix},
    {BC_F_BIN, fn_radix},   {BC_F_LCASE, fn_case},  {BC_F_UCASE, fn_case},
    {BC_F_LTRIM, fn_trim},  {BC_F_RTRIM, fn_trim},  {BC_F_TRIM, fn_trim},
    {BC_F_SPACE, fn_space}, {BC_F_TAB, fn_console_code}, {BC_F_CAT, fn_console_code},
    {BC_F_ENVIRON, fn_environ},
};

} // namespace

void string_functions_register()
{
    for (const FunctionEntry& f : string_functions)
        builtin_add_function(f.code, f.handler);
}
