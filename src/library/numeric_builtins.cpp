/*
 * Handlers for the scalar numeric functions and RANDOMIZE, and the argument-list helpers that
 * other handlers share. One group of handlers gets its argument already evaluated in arg; the
 * other reads its arguments from the bytecode at exec.pc, in source order. Errors travel through
 * run_state, so it is tested after a step that can fail and before its value is used. The
 * registration function at the end ties the codes to the handlers.
 */
#include <cmath>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/numeric_handlers.h"
#include "library/numeric_math.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

void numlib_unsupported(int32_t code) {
    error_runtime("Unsupported buildin function call %ld, please report this bug", static_cast<long>(code));
}

// Only looks at the byte: on success pc still points at the closing parenthesis.
bool numlib_list_end() {
    if (peek_byte() == BC_RPR) return true;
    err_missing_sep_or_paren();
    return false;
}

// The separator takes two bytes, BC_SEP and its character, and the second is read only after the
// bounds check. Without a match pc stays put, so a following numlib_list_end() sees the same byte.
bool numlib_optional_comma() {
    if (peek_byte() != BC_SEP || exec.pc + 1 >= exec.code_size || exec.code[exec.pc + 1] != ',') return false;
    exec.pc += 2;
    return true;
}

namespace {

// COS(x) ... FRAC(x)
void fn_real(int32_t code, Variant* arg, Variant* result) {
    double x = value_as_real(arg);
    if (run_state) return;
    double r;
    if (!num_real_function(code, x, &r)) {
        numlib_unsupported(code);
        return;
    }
    value_put_real(result, r);
}

// SGN(x)
void fn_sgn(int32_t, Variant* arg, Variant* result) { value_put_int(result, value_sign(arg)); }

// CINT(x)
void fn_cint(int32_t, Variant* arg, Variant* result) { value_put_int(result, value_as_int(arg)); }

// ATAN2(a, b), POW(x, y)
void fn_two_reals(int32_t code, Variant*, Variant* result) {
    double a = arg_real();
    if (run_state) return;
    arg_comma();
    if (run_state) return;
    double b = arg_real();
    if (run_state || !numlib_list_end()) return;
    value_put_real(result, code == BC_F_ATAN2 ? std::atan2(a, b) : std::pow(a, b));
}

// ROUND(x [, decimals])
void fn_round(int32_t, Variant*, Variant* result) {
    double x = arg_real();
    if (run_state) return;
    int32_t decimals = 0;
    if (numlib_optional_comma()) {
        decimals = arg_int();
        if (run_state) return;
    }
    if (!numlib_list_end()) return;
    value_put_real(result, num_round_digits(x, decimals));
}

// IF(cond, a, b): only the chosen branch is evaluated
void fn_if(int32_t, Variant*, Variant* result) {
    Variant cond;
    value_reset(&cond);
    arg_expr(&cond);
    bool chosen_first = run_state == 0 && value_is_true(&cond);
    // Released before the error test, so a condition that failed midway is dropped too.
    value_drop(&cond);
    if (run_state) return;
    arg_comma();
    if (run_state) return;
    if (chosen_first) {
        arg_expr(result);
        if (run_state) return;
        arg_comma();
        if (run_state) return;
        // The branch not chosen still has to be stepped over, or pc would not reach the closing
        // parenthesis.
        arg_skip_expr();
    } else {
        arg_skip_expr();
        if (run_state) return;
        arg_comma();
        if (run_state) return;
        arg_expr(result);
    }
    if (run_state == 0) numlib_list_end();
}

// RGB(r, g, b), RGBF(r, g, b)
void fn_rgb(int32_t code, Variant*, Variant* result) {
    double r = 0, g = 0, b = 0;
    if (arg_list("FFF", &r, &g, &b) < 0) return;
    int32_t colour = 0;
    bool ok = code == BC_F_RGB ? num_rgb(r, g, b, &colour) : num_rgbf(r, g, b, &colour);
    if (!ok) {
        err_invalid_parameter();
        return;
    }
    value_put_int(result, colour);
}

// RND
void fn_rnd(int32_t, Variant*, Variant* result) {
    // Scales by 1 / 2^31: a random value of 2^30 gives 0.5, and the result stays below 1 as long
    // as the random value is below 2^31.
    value_put_real(result, static_cast<double>(platform_random()) * (1.0 / 2147483648.0));
}

// PROGLINE
void fn_progline(int32_t, Variant*, Variant* result) { value_put_int(result, run_line); }

// RANDOMIZE [seed]
void proc_randomize(int32_t) {
    uint8_t next = peek_byte();
    if (next == BC_EOC || next == BC_TLN) {
        platform_seed_fresh();
        return;
    }
    int32_t seed = arg_int();
    if (run_state) return;
    // A negative seed wraps around: -1 becomes 4294967295.
    platform_seed(static_cast<uint32_t>(seed));
}

}  // namespace

void numeric_builtins_register() {
    // Relies on the codes from BC_F_COS to BC_F_FRAC being consecutive. BC_F_PEN is left out
    // because real_functions has no row for it; another code added inside this range needs a row
    // there, or calling it ends in numlib_unsupported().
    for (int32_t code = BC_F_COS; code <= BC_F_FRAC; code++)
        if (code != BC_F_PEN) builtin_add_function(code, fn_real);
    builtin_add_function(BC_F_SGN, fn_sgn);
    builtin_add_function(BC_F_CINT, fn_cint);
    builtin_add_function(BC_F_ATAN2, fn_two_reals);
    builtin_add_function(BC_F_POW, fn_two_reals);
    builtin_add_function(BC_F_ROUND, fn_round);
    builtin_add_function(BC_F_IF, fn_if);
    builtin_add_function(BC_F_RGB, fn_rgb);
    builtin_add_function(BC_F_RGBF, fn_rgb);
    builtin_add_function(BC_F_RND, fn_rnd);
    builtin_add_function(BC_F_PROGLINE, fn_progline);
    builtin_add_procedure(BC_P_RANDOMIZE, proc_randomize);
}
