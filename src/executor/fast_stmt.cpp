#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_handlers.h"
#include "executor/exec_lines.h"
#include "executor/fast_form.h"
#include "runtime/errors.h"

FastForm fast_form;

void fast_add_entry(uint32_t at, const FastEntry& entry) {
    uint32_t& slot = fast_form.at[at / FAST_SLOT_BYTES];
    if (slot) return;
    fast_form.entries.push_back(entry);
    fast_form.entries.back().at = at;
    slot = static_cast<uint32_t>(fast_form.entries.size());
}

// A lone constant or variable is read at once by the evaluator itself: no entry for it.
const FastExpr* fast_add_expression(uint32_t pc, uint32_t* end) {
    const FastExpr* e = fast_translate(pc, end);
    if (!e) return nullptr;
    if (*end - pc > 5) fast_add_entry(pc, FastEntry{nullptr, 0, FAST_EXPRESSION, 0, nullptr, e, *end, 0, 0, 0});
    return e;
}

namespace {
constexpr uint32_t FLOW_LENGTH = 9;  // IF, WHILE, WEND: code and two addresses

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
    entry.expr = fast_add_expression(pc + 2, &entry.end);
    if (!entry.expr && entry.kind == FAST_LET) fast_translate_let_call(at, var, pc + 2);
    if (entry.expr && ends_statement(entry.end)) fast_add_entry(at, entry);
}

// IF expr / WHILE expr: the condition follows the two addresses.
void translate_condition(uint32_t at, FastKind kind) {
    FastEntry entry{nullptr, 0, kind, 0, nullptr, nullptr, 0, 0, 0, 0};
    entry.next = bc_read_u32(exec.code + at + 1);
    entry.other = bc_read_u32(exec.code + at + 5);
    entry.expr = fast_add_expression(at + FLOW_LENGTH, &entry.end);
    if (entry.expr) fast_add_entry(at, entry);
}

// A loop's limit or step, with an entry even when it is lone: NEXT looks it up there.
const FastExpr* add_loop_expression(uint32_t pc, uint32_t* end) {
    const FastExpr* e = fast_add_expression(pc, end);
    if (e && *end - pc <= 5) fast_add_entry(pc, FastEntry{nullptr, 0, FAST_EXPRESSION, 0, nullptr, e, *end, 0, 0, 0});
    return e;
}

// FOR var = init TO limit [STEP step]: the loop head's expressions; NEXT works the limit
// and the step out again on every pass, through their entries.
void translate_for(uint32_t at) {
    uint32_t pc = at + FLOW_LENGTH;
    if (pc + 5 >= exec.code_size || exec.code[pc] != BC_VAR || exec.code[pc + 5] == BC_LPR) return;
    pc += 5;
    for (int part = 0; part < 3; ++part) {
        uint32_t end;
        if (!(part ? add_loop_expression(pc, &end) : fast_add_expression(pc, &end))) end = fast_skip(pc);
        if (end >= exec.code_size) return;
        const uint8_t c = exec.code[end];
        if (c != BC_TO && c != BC_STEP) return;
        pc = end + 1;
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
        fast_add_expression(pc + FLOW_LENGTH, &end);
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
        fast_translate_call(pc);
        break;
    case BC_NEXT:
    case BC_WEND:
    case BC_ELSE:
    case BC_ENDIF: {
        const uint8_t c = exec.code[pc];
        const FastKind kind = c == BC_NEXT ? FAST_NEXT : c == BC_WEND ? FAST_WEND : c == BC_ELSE ? FAST_ELSE : FAST_ENDIF;
        fast_add_entry(pc, FastEntry{nullptr, 0, kind, 0, nullptr, nullptr, 0, 0, 0, 0});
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

// A real condition's value record, for the truth and sign tests the handlers make.
inline Variant real_record(double r) {
    Variant v{};
    v.type = VT_REAL;
    v.r = r;
    return v;
}

FastDone run_none(const FastEntry*) { return FAST_NONE; }

// LET to a variable or an element (ELEMENT), its value of a kind known at translation
// (FAST_LEAF_*: a constant or a variable read in place, anything else through its node).
template <bool ELEMENT, int VALUE>
FastDone run_let_of(const FastEntry* f) {
    Variant* v = ELEMENT ? f->target->locate(f->target) : exec.vars[f->var];
    if (!holds_number(v)) return FAST_NONE;
    const FastNum x = fast_operand_of<VALUE>(f->expr);
    if (x.type == FAST_GIVE_UP) return FAST_NONE;
    fast_store(v, x);
    exec.pc = f->end;
    return FAST_END;
}

template <bool ELEMENT>
FastRun let_for_value(const FastExpr* value) {
    if (value->leaf == FAST_LEAF_CONSTANT) return run_let_of<ELEMENT, FAST_LEAF_CONSTANT>;
    if (value->leaf == FAST_LEAF_VARIABLE) return run_let_of<ELEMENT, FAST_LEAF_VARIABLE>;
    return run_let_of<ELEMENT, FAST_LEAF_NONE>;
}

FastDone run_let(const FastEntry* f) { return run_let_of<false, FAST_LEAF_NONE>(f); }
FastDone run_let_element(const FastEntry* f) { return run_let_of<true, FAST_LEAF_NONE>(f); }

// A condition: a comparison tested at once, any other number by its truth (IF's, or the
// sign WHILE takes); FAST_GIVE_UP when the general path is needed.
template <bool SIGN>
inline int condition_of(const FastExpr* e) {
    if (e->test) return e->test(e);
    const FastNum x = e->eval(e);
    if (x.type == FAST_GIVE_UP) return FAST_GIVE_UP;
    if (x.type == VT_INT) return x.i != 0;
    const Variant v = real_record(x.r);
    return SIGN ? value_sign(&v) != 0 : value_is_true(&v) != 0;
}

// The node an IF pushes, written in its slot rather than copied there. An IF node holds no
// reference and nothing to give back, so ENDIF drops it by the count alone.
inline void push_if(int taken) {
    ExecStack& s = exec.stack;
    if (s.count + 1 >= EXEC_STACK_SLOTS) {
        stack_overflow_raise();
        return;
    }
    ExecNode& n = s.nodes[s.count++];
    n = ExecNode{};
    n.kind = BC_IF;
    n.flag = static_cast<uint8_t>(taken);
}

FastDone run_if(const FastEntry* f) {
    const int taken = condition_of<false>(f->expr);
    if (taken == FAST_GIVE_UP) return FAST_NONE;
    push_if(taken);
    exec.pc = taken ? f->next : f->other;
    if (!taken) exec_line_branch();
    return FAST_FLOW;
}

FastDone run_while(const FastEntry* f) {
    const int goes_on = condition_of<true>(f->expr);
    if (goes_on == FAST_GIVE_UP) return FAST_NONE;
    const uint32_t after = f->other + FLOW_LENGTH;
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

// WEND of the fast WHILE on top of the stack: the head's line back, the condition tested
// here and the loop's node kept for the next pass, as WEND and WHILE would leave them. Its
// handler when anything else is on top; a condition that needs the general path leaves
// the state as the handler does, for the WHILE to run through its own.
FastDone run_wend(const FastEntry* f) {
    ExecNode* top = stack_top();
    const FastEntry* w = f->links[0].to;
    if (!top || top->kind != BC_WHILE || !w || w->kind != FAST_WHILE || w->at != f->links[0].from ||
        static_cast<uint32_t>(top->a) != w->other + FLOW_LENGTH) {
        stmt_wend();
        return FAST_FLOW;
    }
    exec_line_resume(top->b);
    const int goes_on = condition_of<true>(w->expr);
    if (goes_on == FAST_GIVE_UP) {
        stack_pop(nullptr);
        exec.pc = w->at;
    } else if (goes_on) {
        top->b = run_line;
        exec.pc = w->next;
    } else {
        stack_pop(nullptr);
        exec.pc = w->other + FLOW_LENGTH;
        exec_line_jumped();
    }
    return FAST_FLOW;
}

// A NEXT whose loop is not the one on top, or whose limit or step needs the general path;
// the runner of a NEXT whose limit and step are not translated.
[[gnu::noinline]] FastDone next_by_handler() {
    stmt_next();
    return FAST_FLOW;
}
FastDone run_next(const FastEntry*) { return next_by_handler(); }

constexpr int STEP_ONE = FAST_LEAF_VARIABLE + 1;  // a loop without STEP

// NEXT of the loop it closes, its limit and step translated with it and read in place for
// their kinds: the same steps as the handler's, without looking anything up.
template <int LIMIT, int STEP>
FastDone run_next_of(const FastEntry* f) {
    ExecNode* top = stack_top();
    if (!top || top->kind != BC_FOR || top->mode != BC_TO || static_cast<uint32_t>(top->b) != f->end ||
        static_cast<uint32_t>(top->c) != f->other)
        return next_by_handler();
    const FastNum limit = fast_operand_of<LIMIT>(f->expr);
    FastNum step{{0}, VT_INT};
    if constexpr (STEP == STEP_ONE) step.i = 1;
    else step = fast_operand_of<STEP>(f->target);
    if (limit.type == FAST_GIVE_UP || step.type == FAST_GIVE_UP) return next_by_handler();
    const bool mid_line = top->mid_line;
    if (!fast_next_step(top, limit, step)) return next_by_handler();
    if (mid_line) exec_line_jumped();
    return FAST_FLOW;
}

template <int LIMIT>
FastRun next_for_step(const FastExpr* step) {
    if (!step) return run_next_of<LIMIT, STEP_ONE>;
    if (step->leaf == FAST_LEAF_CONSTANT) return run_next_of<LIMIT, FAST_LEAF_CONSTANT>;
    if (step->leaf == FAST_LEAF_VARIABLE) return run_next_of<LIMIT, FAST_LEAF_VARIABLE>;
    return run_next_of<LIMIT, FAST_LEAF_NONE>;
}

// The runner of a LET for its value's kind, of a NEXT whose limit and step are translated
// for their kinds.
void choose_runner(FastEntry& f) {
    if (f.kind == FAST_LET) f.run = let_for_value<false>(f.expr);
    if (f.kind == FAST_LET_ELEMENT) f.run = let_for_value<true>(f.expr);
    if (f.kind != FAST_NEXT || !f.expr) return;
    if (f.expr->leaf == FAST_LEAF_CONSTANT) f.run = next_for_step<FAST_LEAF_CONSTANT>(f.target);
    else if (f.expr->leaf == FAST_LEAF_VARIABLE) f.run = next_for_step<FAST_LEAF_VARIABLE>(f.target);
    else f.run = next_for_step<FAST_LEAF_NONE>(f.target);
}

// ELSE and ENDIF of the IF block on top of the stack, as their handlers take them; the
// handlers themselves for anything else on top.
FastDone run_else(const FastEntry*) {
    const ExecNode* top = stack_top();
    if (!top || top->kind != BC_IF) {
        stmt_else();
        return FAST_FLOW;
    }
    exec.pc = bc_read_u32(exec.code + exec.pc + (top->flag ? 4 : 0));
    if (top->flag) exec_line_branch();
    return FAST_FLOW;
}

FastDone run_endif(const FastEntry*) {
    const ExecNode* top = stack_top();
    if (!top || top->kind != BC_IF) {
        stmt_endif();
        return FAST_LOOP;
    }
    --exec.stack.count;
    exec.pc += 8;
    return FAST_LOOP;
}

// The runner of each kind, in FastKind order.
constexpr FastRun RUNNERS[] = {run_none,
                               run_let,
                               run_let_element,
                               run_if,
                               run_while,
                               run_none,
                               run_next,
                               run_wend,
                               run_else,
                               run_endif,
                               fast_run_let_call,
                               run_none};
static_assert(sizeof(RUNNERS) / sizeof(RUNNERS[0]) == FAST_CALL_PUSH + 1, "a runner per kind");

// How the chain reaches the next statement after a runner's result: after FAST_END one
// command end or line marker must follow; after FAST_FLOW command ends and a marker may;
// after FAST_LOOP nothing is taken first. A second marker is taken when no poll is due.
enum class Landing { END, FLOW, LOOP };

FastLink link_at(uint32_t from, Landing landing) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    FastLink link{from, FAST_NO_LINE, nullptr};
    uint32_t pc = from;
    auto marker = [&] {
        if (pc + 5 > size) return false;
        link.line = bc_read_i32(code + pc + 1);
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
    link.to = fast_entry(pc);
    return link;
}

// The limit and step of the FOR at head, for its NEXT: where the loop's node has them (end,
// other; other is -1 without a STEP) and their fast forms (expr, target). Without a fast
// form for each, expr stays null and NEXT runs through its handler.
void link_loop(FastEntry& f, uint32_t head) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    uint32_t pc = head + FLOW_LENGTH;
    if (pc + 5 >= size || code[pc] != BC_VAR || code[pc + 5] == BC_LPR) return;
    pc = fast_skip(pc + 5);
    if (pc >= size || code[pc] != BC_TO) return;
    const uint32_t limit = pc + 1, limit_end = fast_skip(limit);
    if (limit_end >= size) return;
    const FastEntry* l = fast_entry(limit);
    const FastEntry* s = nullptr;
    if (code[limit_end] == BC_STEP) {
        s = fast_entry(limit_end + 1);
        if (!s || s->kind != FAST_EXPRESSION) return;
    }
    if (!l || l->kind != FAST_EXPRESSION) return;
    f.end = limit;
    f.other = s ? s->at : UINT32_MAX;
    f.target = s ? s->expr : nullptr;
    f.expr = l->expr;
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
    case FAST_LET_CALL:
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
    case FAST_WEND: {
        // The head, and the body its runner goes on with when the WHILE is fast.
        const uint32_t head = bc_read_u32(code + at + 5);
        f.links[0] = link_at(head, Landing::FLOW);
        const FastEntry* w = f.links[0].to;
        if (w && w->kind == FAST_WHILE && w->at == head) f.links[1] = link_at(w->next, Landing::FLOW);
        break;
    }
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
            link_loop(f, head);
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
    for (FastEntry& entry : fast_form.entries) {
        link_entry(entry);
        choose_runner(entry);
    }
}

void fast_free() {
    fast_call_free();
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
                if (link->line != FAST_NO_LINE) run_line = link->line;
                f = link->to;
                exec.pc = f->at + 1;
                done = fast_run(f);
                if (done == FAST_NONE) *op = code[f->at];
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
