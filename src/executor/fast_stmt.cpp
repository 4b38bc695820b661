#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

FastForm fast_form;

namespace {
constexpr uint32_t FLOW_LENGTH = 9;  // IF, WHILE, WEND: code and two addresses

void add_entry(uint32_t at, const FastEntry& entry) {
    if (fast_form.at[at]) return;
    fast_form.entries.push_back(entry);
    fast_form.at[at] = static_cast<uint32_t>(fast_form.entries.size());
}

// An expression start: the evaluator looks the fast form up there. A lone constant or
// variable is read at once by the evaluator itself.
const FastExpr* add_expression(uint32_t pc, uint32_t* end) {
    const FastExpr* e = fast_translate(pc, end);
    if (!e) return nullptr;
    if (*end - pc > 5) add_entry(pc, FastEntry{FAST_EXPRESSION, 0, nullptr, e, *end, 0, 0});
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
    FastEntry entry{FAST_LET, var, nullptr, nullptr, 0, 0, 0};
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
    FastEntry entry{kind, 0, nullptr, nullptr, 0, 0, 0};
    entry.next = bc_read_u32(exec.code + at + 1);
    entry.other = bc_read_u32(exec.code + at + 5);
    entry.expr = add_expression(at + FLOW_LENGTH, &entry.end);
    if (entry.expr) add_entry(at, entry);
}

// FOR var = init TO limit [STEP step]: the loop head's expressions; NEXT works the limit
// and the step out again on every pass.
void translate_for(uint32_t at) {
    uint32_t pc = at + FLOW_LENGTH;
    if (pc + 5 >= exec.code_size || exec.code[pc] != BC_VAR || exec.code[pc + 5] == BC_LPR) return;
    pc += 5;
    for (int part = 0; part < 3; ++part) {
        uint32_t end;
        if (!add_expression(pc, &end)) end = fast_skip(pc);
        if (end >= exec.code_size) return;
        const uint8_t c = exec.code[end];
        if (c != BC_TO && c != BC_STEP) return;
        pc = end + 1;
    }
}

// The argument lists of a call: target, result, then '(' arguments ')'.
void translate_arguments(uint32_t at) {
    uint32_t pc = at + 9;
    if (pc >= exec.code_size || exec.code[pc] != BC_LPR) return;
    pc += 1;
    while (pc < exec.code_size) {
        uint32_t end;
        if (!add_expression(pc, &end)) end = fast_skip(pc);
        if (end + 2 >= exec.code_size || exec.code[end] != BC_SEP || exec.code[end + 1] != ',') return;
        pc = end + 2;
    }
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
        translate_arguments(pc);
        break;
    default:
        break;
    }
}

// The statement's value or condition, or false for the image interpreter.
inline bool value_of(const FastEntry* f, Variant* x) { return f->expr->eval(f->expr, x); }

FastDone run_let(const FastEntry* f) {
    Variant* v = f->kind == FAST_LET ? exec.vars[f->var] : fast_element(f->target);
    if (!v || v->konst || (v->type != VT_INT && v->type != VT_REAL)) return FAST_NONE;
    Variant x;
    if (!value_of(f, &x)) return FAST_NONE;
    if (x.type == VT_INT) {
        v->type = VT_INT;
        v->i = x.i;
    } else {
        v->type = VT_REAL;
        v->r = x.r;
    }
    exec.pc = f->end;
    return FAST_END;
}

FastDone run_if(const FastEntry* f) {
    Variant x;
    if (!value_of(f, &x)) return FAST_NONE;
    ExecNode n{};
    n.kind = BC_IF;
    n.flag = x.type == VT_INT ? x.i != 0 : value_is_true(&x);
    stack_push(&n);
    exec.pc = n.flag ? f->next : f->other;
    return FAST_FLOW;
}

FastDone run_while(const FastEntry* f) {
    Variant x;
    if (!value_of(f, &x)) return FAST_NONE;
    const uint32_t after = f->other + FLOW_LENGTH;
    if (x.type == VT_INT ? x.i != 0 : value_sign(&x) != 0) {
        exec.pc = f->next;
        ExecNode n{};
        n.kind = BC_WHILE;
        n.a = static_cast<int32_t>(after);
        stack_push(&n);
    } else {
        exec.pc = after;
    }
    return FAST_FLOW;
}
}  // namespace

void fast_build() {
    fast_free();
    if (!exec.code) return;
    fast_form.at.assign(exec.code_size, 0);
    uint32_t pc = 0;
    while (pc < exec.code_size) {
        translate_at(pc);
        const int32_t length = bc_instr_length(exec.code + pc);
        if (length <= 0) break;
        pc += static_cast<uint32_t>(length);
    }
}

void fast_free() {
    for (FastExpr* block : fast_form.blocks) delete[] block;
    fast_form.blocks.clear();
    fast_form.entries.clear();
    fast_form.at.clear();
    fast_form.at.shrink_to_fit();
    fast_form.block_used = 0;
}

FastDone fast_run(const FastEntry* f) {
    switch (f->kind) {
    case FAST_LET:
    case FAST_LET_ELEMENT:
        return run_let(f);
    case FAST_IF:
        return run_if(f);
    case FAST_WHILE:
        return run_while(f);
    default:
        return FAST_NONE;
    }
}
