#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

namespace {
constexpr int FAST_CALL_ARGS = 16;  // arguments a fast call binds at most

// A lone variable as an argument: the call copies its value whatever it holds.
int32_t lone_variable(uint32_t pc) {
    const uint8_t* code = exec.code;
    if (pc + 6 > exec.code_size || code[pc] != BC_VAR) return -1;
    const uint8_t after = code[pc + 5];
    if (after != BC_RPR && !(after == BC_SEP && code[pc + 6] == ',')) return -1;
    const int32_t n = bc_read_i32(code + pc + 1);
    return static_cast<uint32_t>(n) < static_cast<uint32_t>(exec.var_count) ? n : -1;
}

// Where a function's body is entered, as the loop lands after a call: past the command
// ends and the line marker that follow PARAM. The landing is the link's from.
FastLink body_landing(uint32_t body) {
    const uint8_t* code = exec.code;
    FastLink link{body, FAST_NO_LINE, nullptr};
    while (link.from < exec.code_size && code[link.from] == BC_EOC) link.from += 1;
    if (link.from + 5 <= exec.code_size && code[link.from] == BC_TLN) {
        link.line = bc_read_i32(code + link.from + 1);
        link.from += 5;
    }
    return link;
}

// A lone user function call as an argument: its BC_UDF, its argument list, then the end of
// the argument.
bool lone_call(uint32_t pc, uint32_t end) {
    const uint8_t* code = exec.code;
    uint32_t after;
    return code[pc] == BC_UDF && fast_skip_arguments(pc + bc_instr_length(code + pc), &after) && after == end;
}
}  // namespace

// CALL target result (arguments): each argument's expression has a fast form where it can;
// the call binds straight into the parameters when every argument has one or is a variable,
// and otherwise pushes its arguments from what is known of each.
void fast_translate_call(uint32_t at) {
    const uint8_t* code = exec.code;
    uint32_t pc = at + 9;
    FastArg args[FAST_CALL_ARGS];
    int count = 0;
    bool bindable = true;
    if (pc < exec.code_size && code[pc] == BC_LPR) {
        for (pc += 1; pc < exec.code_size;) {
            uint32_t end;
            const int32_t var = lone_variable(pc);
            const FastExpr* e = var < 0 ? fast_add_expression(pc, &end) : nullptr;
            if (var >= 0) end = pc + 5;
            else if (!e) end = fast_skip(pc);
            if (end >= exec.code_size || count == FAST_CALL_ARGS) return;
            FastArg& arg = args[count++];
            arg = FastArg{e, var, 0, pc};
            if (var < 0 && !e) {
                bindable = false;
                arg.var = lone_call(pc, end) ? FAST_ARG_CALL : FAST_ARG_EXPRESSION;
            }
            while (end < exec.code_size && code[end] == BC_EOC) end += 1;  // as after a call's list
            if (end >= exec.code_size) return;
            if (code[end] == BC_RPR) {
                pc = end + 1;
                break;
            }
            if (code[end] != BC_SEP || code[end + 1] != ',') return;
            pc = end + 2;
        }
    }
    int params;
    FastEntry entry{nullptr, 0, bindable ? FAST_CALL : FAST_CALL_PUSH, 0, nullptr, nullptr, pc, 0, 0, 0};
    if (!fast_value_params(bc_read_u32(code + at + 1), &params, &entry.next) || params != count) return;
    const int32_t result = bc_read_i32(code + at + 5);
    if (result != -1 && static_cast<uint32_t>(result) >= static_cast<uint32_t>(exec.var_count)) return;
    entry.other = static_cast<uint32_t>(result);
    const uint32_t list = bc_read_u32(code + at + 1) + 2;
    entry.var = count;
    entry.args = static_cast<uint32_t>(fast_form.args.size());
    for (int i = 0; i < count; ++i) {
        args[i].param = bc_read_i32(code + list + 5 * i + 1);
        if (static_cast<uint32_t>(args[i].param) >= static_cast<uint32_t>(exec.var_count)) return;
    }
    fast_form.args.insert(fast_form.args.end(), args, args + count);
    entry.links[0] = body_landing(entry.next);
    fast_add_entry(at, entry);
}

const FastArg* fast_call_arguments(uint32_t pc, int* count, uint32_t* end) {
    const FastEntry* f = fast_entry(pc);
    if (!f || f->kind != FAST_CALL_PUSH) return nullptr;
    *count = f->var;
    *end = f->end;
    return fast_form.args.data() + f->args;
}

// The nodes and variables as routine_call and routine_bind_params leave them: the frame,
// then one saved slot per parameter, each parameter a new record holding its value. The
// room on the stack is known beforehand, so the nodes are written where they go.
const FastEntry* fast_call(uint8_t kind) {
    const FastEntry* f = fast_entry(exec.pc - 1);
    if (!f || f->kind != FAST_CALL) return nullptr;
    ExecStack& s = exec.stack;
    const int count = f->var;
    if (s.count + count + 1 >= EXEC_STACK_SLOTS) return nullptr;
    const FastArg* args = fast_form.args.data() + f->args;  // a call without arguments may have none
    Variant** vars = exec.vars;
    FastNum values[FAST_CALL_ARGS];
    const Variant* sources[FAST_CALL_ARGS];  // variable arguments, read before any parameter is bound
    for (int i = 0; i < count; ++i) {
        if (args[i].expr) {
            values[i] = args[i].expr->eval(args[i].expr);
            if (values[i].type == FAST_GIVE_UP) return nullptr;
        }
        sources[i] = args[i].expr ? nullptr : vars[args[i].var];
    }
    const int32_t result = static_cast<int32_t>(f->other);
    ExecNode* node = s.nodes + s.count;
    s.count += count + 1;
    *node = ExecNode{};
    node->kind = kind;
    node->a = static_cast<int32_t>(f->end);
    node->mode = static_cast<uint16_t>(count);
    node->b = result;
    node->c = run_line;  // the caller's line comes back when the routine returns
    if (result != -1) {
        node->p = vars[result];
        vars[result] = exec_value_new();
    }
    ++exec.call_count;
    for (int i = 0; i < count; ++i) {
        const int32_t k = args[i].param;
        *++node = ExecNode{};
        node->kind = BC_CRV;
        node->a = k;
        node->p = vars[k];
        Variant* v = exec_value_new();
        if (sources[i]) value_assign(v, sources[i]);
        else fast_store(v, values[i]);
        vars[k] = v;
    }
    exec.pc = f->next;
    return f;
}

bool fast_call_function() {
    const FastEntry* f = fast_call(BC_FUNC);
    if (!f) return false;
    const FastLink& landing = f->links[0];
    if (landing.line != FAST_NO_LINE) run_line = landing.line;
    exec.pc = landing.from;
    return true;
}

bool fast_value_params(uint32_t target, int* count, uint32_t* body) {
    const uint8_t* code = exec.code;
    if (target + 2 >= exec.code_size || code[target] != BC_PARAM) return false;
    const int n = code[target + 1];
    *body = target + 2 + 5u * static_cast<uint32_t>(n);
    if (*body > exec.code_size) return false;
    for (int i = 0; i < n; ++i)
        if (code[target + 2 + 5 * i] & PARAM_BYREF) return false;
    *count = n;
    return true;
}
