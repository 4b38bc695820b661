#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/exec_lines.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

FastForm fast_form;

namespace {
constexpr uint32_t FLOW_LENGTH = 9;  // IF, WHILE, WEND: code and two addresses

void add_entry(uint32_t at, const FastEntry& entry) {
    uint32_t& slot = fast_form.at[at / FAST_SLOT_BYTES];
    if (slot) return;
    fast_form.entries.push_back(entry);
    fast_form.entries.back().at = at;
    slot = static_cast<uint32_t>(fast_form.entries.size());
}

// An expression start: the evaluator looks the fast form up there. A lone constant or
// variable is read at once by the evaluator itself, so it gets an entry only where a fast
// path of a statement looks it up (a loop's limit and step).
const FastExpr* add_expression(uint32_t pc, uint32_t* end, bool lone_too = false) {
    const FastExpr* e = fast_translate(pc, end);
    if (!e) return nullptr;
    if (lone_too || *end - pc > 5) add_entry(pc, FastEntry{nullptr, 0, FAST_EXPRESSION, 0, nullptr, e, *end, 0, 0, 0});
    return e;
}

bool ends_statement(uint32_t pc) {
    return pc < exec.code_size && (exec.code[pc] == BC_EOC || exec.code[pc] == BC_TLN);
}

// LET target = expr, the target a variable or an element
void translate_let(uint32_t at) {
    const uint8_t* code = exec.code;
    uint32_t pc = at + 1;
    if (pc + 5 >= exec.code_size || code[pc] != BC_VAR) return;
    const int32_t var = bc_read_i32(code + pc + 1);
    if (static_cast<uint32_t>(var) >= static_cast<uint32_t>(exec.var_count)) return;
    FastEntry entry{nullptr, 0, FAST_LET, var, nullptr, nullptr, 0, 0, 0, 0};
    if (code[pc + 5] == BC_LPR) {
        // The target as an element read: the same index lists and offsets.
        uint32_t end;
        const FastExpr* target = fast_translate_element(var, pc + 5, &end);
        if (!target) return;
        entry.kind = FAST_LET_ELEMENT;
        entry.target = target;
        pc = end;
    } else {
        pc += 5;
    }
    if (pc + 2 >= exec.code_size || code[pc] != BC_CMP || code[pc + 1] != '=') return;
    entry.expr = add_expression(pc + 2, &entry.end);
    if (entry.expr && ends_statement(entry.end)) add_entry(at, entry);
}

// IF expr / WHILE expr: the condition follows the two addresses.
void translate_condition(uint32_t at, FastKind kind) {
    FastEntry entry{nullptr, 0, kind, 0, nullptr, nullptr, 0, 0, 0, 0};
    entry.next = bc_read_u32(exec.code + at + 1);
    entry.other = bc_read_u32(exec.code + at + 5);
    entry.expr = add_expression(at + FLOW_LENGTH, &entry.end);
    if (entry.expr) add_entry(at, entry);
}

// FOR var = init TO limit [STEP step]: the loop head's expressions; NEXT works the limit
// and the step out again on every pass, through their entries.
void translate_for(uint32_t at) {
    uint32_t pc = at + FLOW_LENGTH;
    if (pc + 5 >= exec.code_size || exec.code[pc] != BC_VAR || exec.code[pc + 5] == BC_LPR) return;
    pc += 5;
    for (int part = 0; part < 3; ++part) {
        uint32_t end;
        if (!add_expression(pc, &end, part > 0)) end = fast_skip(pc);
        if (end >= exec.code_size) return;
        const uint8_t c = exec.code[end];
        if (c != BC_TO && c != BC_STEP) return;
        pc = end + 1;
    }
}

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

// CALL target result (arguments): each argument's expression has a fast form where it can;
// the call binds straight into the parameters when every argument has one or is a variable.
void translate_call(uint32_t at) {
    const uint8_t* code = exec.code;
    uint32_t pc = at + 9;
    FastArg args[FAST_CALL_ARGS];
    int count = 0;
    bool bindable = true;
    if (pc < exec.code_size && code[pc] == BC_LPR) {
        for (pc += 1; pc < exec.code_size;) {
            uint32_t end;
            const int32_t var = lone_variable(pc);
            const FastExpr* e = var < 0 ? add_expression(pc, &end) : nullptr;
            if (var >= 0) end = pc + 5;
            else if (!e) end = fast_skip(pc);
            if (count == FAST_CALL_ARGS || (var < 0 && !e)) bindable = false;
            else args[count++] = FastArg{e, var, 0};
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
    FastEntry entry{nullptr, 0, FAST_CALL, 0, nullptr, nullptr, pc, 0, 0, 0};
    if (!bindable || !fast_value_params(bc_read_u32(code + at + 1), &params, &entry.next) || params != count) return;
    const uint32_t list = bc_read_u32(code + at + 1) + 2;
    entry.var = count;
    entry.args = static_cast<uint32_t>(fast_form.args.size());
    for (int i = 0; i < count; ++i) {
        args[i].param = bc_read_i32(code + list + 5 * i + 1);
        if (static_cast<uint32_t>(args[i].param) >= static_cast<uint32_t>(exec.var_count)) return;
    }
    fast_form.args.insert(fast_form.args.end(), args, args + count);
    add_entry(at, entry);
}

void translate_at(uint32_t pc) {
    switch (exec.code[pc]) {
    case BC_LET:
        translate_let(pc);
        break;
    case BC_IF:
        translate_condition(pc, FAST_IF);
        break;
    case BC_ELIF:
    case BC_UNTIL: {
        uint32_t end;
        add_expression(pc + FLOW_LENGTH, &end);
        break;
    }
    case BC_WHILE:
        translate_condition(pc, FAST_WHILE);
        break;
    case BC_FOR:
        translate_for(pc);
        break;
    case BC_UDF:
    case BC_UDP:
        translate_call(pc);
        break;
    case BC_NEXT:
    case BC_WEND:
    case BC_ELSE:
    case BC_ENDIF: {
        const uint8_t c = exec.code[pc];
        const FastKind kind = c == BC_NEXT ? FAST_NEXT : c == BC_WEND ? FAST_WEND : c == BC_ELSE ? FAST_ELSE : FAST_ENDIF;
        add_entry(pc, FastEntry{nullptr, 0, kind, 0, nullptr, nullptr, 0, 0, 0, 0});
        break;
    }
    default:
        break;
    }
}

// A record LET may store a number into at once: a number that is no constant.
inline bool holds_number(const Variant* v) {
    return v && !v->konst && (v->type == VT_INT || v->type == VT_REAL);
}

// x as LET stores a number into a record that holds one.
inline void store(Variant* v, const FastNum& x) {
    if (x.type == VT_INT) {
        v->type = VT_INT;
        v->i = x.i;
    } else {
        v->type = VT_REAL;
        v->r = x.r;
    }
}

// A real condition's value record, for the truth and sign tests the handlers make.
inline Variant real_record(double r) {
    Variant v{};
    v.type = VT_REAL;
    v.r = r;
    return v;
}

FastDone run_none(const FastEntry*) { return FAST_NONE; }

FastDone run_let(const FastEntry* f) {
    Variant* v = exec.vars[f->var];
    if (!holds_number(v)) return FAST_NONE;
    const FastNum x = f->expr->eval(f->expr);
    if (x.type == FAST_GIVE_UP) return FAST_NONE;
    store(v, x);
    exec.pc = f->end;
    return FAST_END;
}

FastDone run_let_element(const FastEntry* f) {
    Variant* v = f->target->locate(f->target);
    if (!holds_number(v)) return FAST_NONE;
    const FastNum x = f->expr->eval(f->expr);
    if (x.type == FAST_GIVE_UP) return FAST_NONE;
    store(v, x);
    exec.pc = f->end;
    return FAST_END;
}

FastDone run_if(const FastEntry* f) {
    const FastNum x = f->expr->eval(f->expr);
    if (x.type == FAST_GIVE_UP) return FAST_NONE;
    ExecNode n{};
    n.kind = BC_IF;
    if (x.type == VT_INT) {
        n.flag = x.i != 0;
    } else {
        const Variant v = real_record(x.r);
        n.flag = value_is_true(&v) != 0;
    }
    stack_push(&n);
    exec.pc = n.flag ? f->next : f->other;
    if (!n.flag) exec_line_branch();
    return FAST_FLOW;
}

FastDone run_while(const FastEntry* f) {
    const FastNum x = f->expr->eval(f->expr);
    if (x.type == FAST_GIVE_UP) return FAST_NONE;
    const uint32_t after = f->other + FLOW_LENGTH;
    bool goes_on;
    if (x.type == VT_INT) {
        goes_on = x.i != 0;
    } else {
        const Variant v = real_record(x.r);
        goes_on = value_sign(&v) != 0;
    }
    if (goes_on) {
        exec.pc = f->next;
        ExecNode n{};
        n.kind = BC_WHILE;
        n.a = static_cast<int32_t>(after);
        n.b = run_line;  // WEND makes the head's line current again
        stack_push(&n);
    } else {
        exec.pc = after;
        exec_line_jumped();
    }
    return FAST_FLOW;
}

// A block end: its own handler, inside the chain.
template <void (*HANDLER)(), FastDone DONE>
FastDone run_block_end(const FastEntry*) {
    HANDLER();
    return DONE;
}

// The runner of each kind, in FastKind order.
constexpr FastRun RUNNERS[] = {run_none,
                               run_let,
                               run_let_element,
                               run_if,
                               run_while,
                               run_none,
                               run_block_end<stmt_next, FAST_FLOW>,
                               run_block_end<stmt_wend, FAST_FLOW>,
                               run_block_end<stmt_else, FAST_FLOW>,
                               run_block_end<stmt_endif, FAST_LOOP>};
static_assert(sizeof(RUNNERS) / sizeof(RUNNERS[0]) == FAST_ENDIF + 1, "a runner per kind");

// How the chain reaches the next statement after a runner's result: after FAST_END one
// command end or line marker must follow; after FAST_FLOW command ends and a marker may;
// after FAST_LOOP nothing is taken first. A second marker is taken when no poll is due.
enum class Landing { END, FLOW, LOOP };

FastLink link_at(uint32_t from, Landing landing) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    FastLink link{from, 0, 0, 0, nullptr};
    uint32_t pc = from;
    auto marker = [&] {
        if (pc + 5 > size) return false;
        link.line = bc_read_i32(code + pc + 1);
        link.marked = 1;
        pc += 5;
        return true;
    };
    if (landing == Landing::END) {
        if (pc >= size || (code[pc] != BC_EOC && code[pc] != BC_TLN)) return link;
        if (code[pc] == BC_EOC) pc += 1;
        else if (!marker()) return link;
    } else if (landing == Landing::FLOW) {
        while (pc < size && code[pc] == BC_EOC) pc += 1;
        if (pc < size && code[pc] == BC_TLN && !marker()) return link;
    }
    if (pc < size && code[pc] == BC_TLN && !marker()) return link;
    if (pc >= size) return link;
    link.pc = pc;
    link.to = fast_entry(pc);
    return link;
}

// The exits of a statement, as its handler leaves exec.pc. A link that does not match at run
// time is simply not taken, so a guess here (a NEXT's loop) costs nothing when it is wrong.
void link_entry(FastEntry& f) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    const uint32_t at = f.at;
    switch (f.kind) {
    case FAST_LET:
    case FAST_LET_ELEMENT:
        f.links[0] = link_at(f.end, Landing::END);
        break;
    case FAST_IF:
        f.links[0] = link_at(f.next, Landing::FLOW);
        f.links[1] = link_at(f.other, Landing::FLOW);
        break;
    case FAST_WHILE:
        f.links[0] = link_at(f.next, Landing::FLOW);
        f.links[1] = link_at(f.other + FLOW_LENGTH, Landing::FLOW);
        break;
    case FAST_ELSE:
        f.links[0] = link_at(bc_read_u32(code + at + 1), Landing::FLOW);
        f.links[1] = link_at(bc_read_u32(code + at + 5), Landing::FLOW);
        break;
    case FAST_WEND:
        f.links[0] = link_at(bc_read_u32(code + at + 5), Landing::FLOW);
        break;
    case FAST_ENDIF:
        f.links[0] = link_at(at + FLOW_LENGTH, Landing::LOOP);
        break;
    case FAST_NEXT:
        // The FOR this NEXT closes, as the compiler paired them: its body and its exit.
        for (int k = 0; k < 2; ++k) {
            const uint32_t head = bc_read_u32(code + at + 1 + 4 * k);
            if (head + FLOW_LENGTH > size || code[head] != BC_FOR) continue;
            f.links[0] = link_at(bc_read_u32(code + head + 1), Landing::FLOW);
            f.links[1] = link_at(bc_read_u32(code + head + 5) + FLOW_LENGTH, Landing::FLOW);
            break;
        }
        break;
    default:
        break;
    }
}
}  // namespace

void fast_build() {
    fast_free();
    if (!exec.code) return;
    fast_form.at.assign(exec.code_size / FAST_SLOT_BYTES + 1, 0);
    uint32_t pc = 0;
    while (pc < exec.code_size) {
        translate_at(pc);
        const int32_t length = bc_instr_length(exec.code + pc);
        if (length <= 0) break;
        pc += static_cast<uint32_t>(length);
    }
    for (FastEntry& entry : fast_form.entries) entry.run = RUNNERS[entry.kind];
    // Links point into the entries, which no longer move.
    for (FastEntry& entry : fast_form.entries) link_entry(entry);
}

void fast_free() {
    fast_form.blocks.clear();
    fast_form.index_lists.clear();
    fast_form.entries.clear();
    fast_form.args.clear();
    fast_form.at.clear();
    fast_form.at.shrink_to_fit();
    fast_form.block_used = 0;
}

// Between two statements the loop takes the end of the first (one command end or line
// marker after a statement, command ends and a line marker after a jump, nothing after an
// ENDIF), then polls when a poll is due and reads the next statement's code, taking a line
// marker before it. Where the statement's link knows that way, the chain takes it at once.
// The block ends of loops and IFs are fast statements too, so that a loop whose body is
// fast stays here.
FastDone fast_run_chain(const FastEntry* f, int trace, uint8_t* op) {
    FastDone done = fast_run(f);
    // The position lives in a local between the statements: exec.pc is a global that every
    // store through a byte pointer would make the compiler read again.
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    for (;;) {
        if (done == FAST_NONE || run_state) return done;
        uint32_t pc = exec.pc;
        if (!trace && !exec_poll_due) {
            const FastLink* link = &f->links[0];
            if (link->from != pc) link = &f->links[1];
            if (link->from == pc && link->to) {
                if (link->marked) run_line = link->line;
                exec.pc = link->pc + 1;
                f = link->to;
                done = fast_run(f);
                if (done == FAST_NONE) *op = code[link->pc];
                continue;
            }
        }
        if (done == FAST_END) {
            if (pc >= size || (code[pc] != BC_EOC && code[pc] != BC_TLN)) return FAST_END;
            if (code[pc++] == BC_TLN) pc = exec_line_marker_at(code, pc, trace);
        } else if (done == FAST_FLOW) {
            while (pc < size && code[pc] == BC_EOC) pc += 1;
            if (pc < size && code[pc] == BC_TLN) pc = exec_line_marker_at(code, pc + 1, trace);
        }
        if (pc < size && !exec_poll_due && code[pc] == BC_TLN) pc = exec_line_marker_at(code, pc + 1, trace);
        if (pc >= size || exec_poll_due) {
            exec.pc = pc;
            return FAST_LOOP;
        }
        const uint8_t c = code[pc];
        exec.pc = pc + 1;
        f = fast_entry(pc);
        done = f ? fast_run(f) : FAST_NONE;
        if (done == FAST_NONE) *op = c;
    }
}

// The nodes and variables as routine_call and routine_bind_params leave them: the frame,
// then one saved slot per parameter, each parameter a new record holding its value.
bool fast_call(uint8_t kind) {
    const FastEntry* f = fast_entry(exec.pc - 1);
    if (!f || f->kind != FAST_CALL || exec.stack.count + f->var + 1 >= EXEC_STACK_SLOTS) return false;
    const int32_t result = bc_read_i32(exec.code + exec.pc + 4);
    if (result != -1 && static_cast<uint32_t>(result) >= static_cast<uint32_t>(exec.var_count)) return false;
    const FastArg* args = fast_form.args.data() + f->args;  // a call without arguments may have none
    FastNum values[FAST_CALL_ARGS];
    const Variant* sources[FAST_CALL_ARGS];
    for (int i = 0; i < f->var; ++i) {
        if (args[i].expr) {
            values[i] = args[i].expr->eval(args[i].expr);
            if (values[i].type == FAST_GIVE_UP) return false;
        }
        sources[i] = args[i].expr ? nullptr : exec.vars[args[i].var];
    }
    ExecNode frame{};
    frame.kind = kind;
    frame.a = static_cast<int32_t>(f->end);
    frame.mode = static_cast<uint16_t>(f->var);
    frame.b = result;
    frame.c = run_line;  // the caller's line comes back when the routine returns
    if (result != -1) frame.p = exec.vars[result];
    stack_push(&frame);
    if (result != -1) exec.vars[result] = exec_value_new();
    ++exec.call_count;
    for (int i = 0; i < f->var; ++i) {
        const int32_t k = args[i].param;
        ExecNode saved{};
        saved.kind = BC_CRV;
        saved.a = k;
        saved.p = exec.vars[k];
        stack_push(&saved);
        Variant* v = exec_value_new();
        if (sources[i]) value_assign(v, sources[i]);
        else store(v, values[i]);
        exec.vars[k] = v;
    }
    exec.pc = f->next;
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
