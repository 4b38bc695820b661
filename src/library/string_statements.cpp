// SPLIT, WSPLIT, JOIN, PAUSE and ENVIRON.
#include <string>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "runtime/process.h"
#include "library/strlib_handlers.h"
#include "library/text_ops.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"
#include "runtime/platform.h"

namespace {

constexpr const char* STRLIB_MODULE = "strlib";  // shown by internal-consistency errors

// Replaces every element by the USE expression's value for it, X bound to the element.
void split_use(Variant* target, uint32_t target_pc, uint32_t expr_pc)
{
    HeldArray held;
    strlib_hold(&held, target_pc, target);
    for (int32_t k = 0; k < held.size && !exec_stopped(); ++k) {
        Variant v;
        value_reset(&v);
        value_assign(&v, &target->a[k]);
        use_expr_1(&v, expr_pc);
        if (exec_stopped() || !strlib_still_held(&held, "SPLIT")) {
            value_release(&v);
            return;
        }
        value_move(&target->a[k], &v);
    }
}

// Where the target's reference starts: after the two text arguments and their separators.
uint32_t split_target_pc(uint32_t args_pc)
{
    uint32_t resume = exec.pc;
    exec.pc = args_pc;
    for (int k = 0; k < 2; ++k) {
        arg_skip_expr();
        if (peek_byte() == BC_SEP)
            exec.pc += 2;
    }
    uint32_t at = exec.pc;
    exec.pc = resume;
    return at;
}

// SPLIT string, delimiters, array [, pairs] [USE expr]; WSPLIT the same
void stmt_split(int32_t)
{
    ArgTexts a;
    Variant* target = nullptr;
    uint32_t args_pc = exec.pc;
    if (arg_list("SSPs", &a.t[0], &a.t[1], &target, &a.t[2]) < 0 || !target)
        return;
    UseClause use = strlib_use_clause();
    uint32_t target_pc = use.present ? split_target_pc(args_pc) : 0;
    if (!exec_storage_free(target, "SPLIT"))
        return;
    std::vector<std::string_view> pieces = text_split(a.view(0), a.t[1] ? a.t[1] : "", a.t[2] ? a.t[2] : "");
    value_make_vector(target, static_cast<int32_t>(pieces.size()));
    for (size_t k = 0; k < pieces.size(); ++k)
        strlib_put_view(&target->a[k], pieces[k]);
    if (!use.present)
        return;
    split_use(target, target_pc, use.expr_pc);
    if (!exec_stopped())
        exec.pc = use.after_pc;
}

// Appends the text of an element; false after an error (an element that is an array).
bool append_element_text(std::string* out, Variant* e)
{
    char buffer[REAL_TEXT_SIZE];
    switch (e->type) {
    case VT_INT:
        out->append(l2s(e->i, buffer));
        return true;
    case VT_REAL:
        real_to_text(e->r, buffer);
        out->append(buffer);
        return true;
    case VT_STR:
        if (e->s)
            out->append(e->s);
        return true;
    default:
        err_eval_is_array();
        return false;
    }
}

// JOIN array, delimiter, target
void stmt_join(int32_t)
{
    uint32_t array_pc = exec.pc;
    Variant* arr = arg_array_var();
    if (exec_stopped())
        return;
    if (!arr) {
        err_type_mismatch();
        return;
    }
    HeldArray held;
    strlib_hold(&held, array_pc, arr);
    arg_comma();
    Variant delim;
    value_reset(&delim);
    if (!exec_stopped() && strlib_arg_text(&delim))
        arg_comma();
    Variant* target = nullptr;
    if (!exec_stopped()) {
        if (next_is_var())
            target = fetch_var_ref();
        else
            err_internal_syntax(STRLIB_MODULE, 1);
    }
    if (!target || !strlib_still_held(&held, "JOIN")) {
        value_release(&delim);
        return;
    }
    std::string joined;
    for (int32_t k = 0; k < arr->size; ++k) {
        if (!append_element_text(&joined, &arr->a[k]))
            break;
        if (k + 1 < arr->size)
            joined.append(delim.s ? delim.s : "");
        if (!strlib_text_fits(static_cast<int64_t>(joined.size())))
            break;
    }
    value_release(&delim);
    if (!exec_stopped() && exec_storage_free(target, "JOIN"))
        strlib_put_view(target, joined);
}

// The optional seconds of PAUSE: a whole expression after a variable, a lone literal otherwise.
int32_t pause_seconds()
{
    switch (peek_byte()) {
    case BC_VAR:
        return arg_int();
    case BC_I32:
        exec.pc += 1;
        return fetch_int();
    case BC_R64:
        exec.pc += 1;
        return num_to_int32(fetch_real());
    default:
        return 0;
    }
}

void discard_waiting_key()
{
    if (device_key_waiting())
        device_read_key();
}

// Waits for a key; a break or the end of standard input ends the wait.
void pause_for_key()
{
    while (!exec_stopped()) {
        if (device_key_waiting()) {
            device_read_key();
            return;
        }
        int r = device_poll(1);
        if (r == -2) {
            process_report_break();
            return;
        }
        if (r == -1) {
            if (device_input_ended())
                err_end_of_input();
            return;
        }
    }
}

// Waits up to seconds for a key or any other event.
void pause_timed(int32_t seconds)
{
    int64_t deadline = static_cast<int64_t>(platform_clock()) + static_cast<int64_t>(seconds) * CLOCK_UNITS_PER_SECOND;
    device_flush();
    while (!exec_stopped()) {
        int r = device_poll(0);
        if (r == -2) {
            process_report_break();
            return;
        }
        if (r != 0 || device_key_waiting() || platform_clock() > deadline)
            break;
        device_delay(10);
    }
    discard_waiting_key();
}

// PAUSE [seconds]
void stmt_pause(int32_t)
{
    int32_t seconds = pause_seconds();
    if (exec_stopped())
        return;
    if (seconds == 0)
        pause_for_key();
    else
        pause_timed(seconds);
}

// ENVIRON name=value
void stmt_environ(int32_t)
{
    Variant text;
    value_reset(&text);
    if (strlib_arg_text(&text))
        platform_putenv(text.s ? text.s : "");
    value_release(&text);
}

struct ProcedureEntry {
    int32_t code;
    BuiltinProcedure handler;
};

const ProcedureEntry string_procedures[] = {
    {BC_P_SPLIT, stmt_split}, {BC_P_WSPLIT, stmt_split}, {BC_P_JOIN, stmt_join},
    {BC_P_PAUSE, stmt_pause}, {BC_P_ENVIRON, stmt_environ},
};

} // namespace

void string_statements_register()
{
    for (const ProcedureEntry& p : string_procedures)
        builtin_add_procedure(p.code, p.handler);
}
