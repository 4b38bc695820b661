// Expressions that call user functions, for LET var = expr. The tree runs its calls as the
// evaluator does and works out the numbers between them. Before a call has run, a value
// that is not a number gives up as any fast expression does, and the image interpreter runs
// the statement. After a call has run, the expression cannot be run again: the evaluator
// takes it up at the code where the tree stopped, with the operands the tree had pushed by
// then, so that it goes on exactly as if it had read the expression from its start. A left
// operand whose right one calls is pushed on the evaluator's work stack while the call runs,
// as the evaluator pushes it, so that deep recursion grows the work stack as it would.
#include <deque>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/fast_form.h"
#include "executor/fast_read.h"
#include "runtime/errors.h"

namespace {
constexpr int32_t FAST_RESUME = -2;   // the evaluator takes the expression up (CallResume)
constexpr int32_t FAST_STOPPED = -3;  // the run stopped inside a call
constexpr int TREE_HEIGHT = 64;       // nodes on the longest path: evaluation recurses along it

enum TreeKind : uint8_t { TREE_CONSTANT, TREE_VARIABLE, TREE_ELEMENT, TREE_FUNCTION, TREE_BINARY, TREE_NEGATE };

struct TreeNode {
    TreeKind kind;
    uint8_t op, sub;          // operator of TREE_BINARY
    int32_t height;           // nodes on the longest path below, its own included
    bool calls;               // a call lies below (or is the node)
    int32_t var;              // TREE_VARIABLE
    FastNum value;            // TREE_CONSTANT
    const FastExpr* element;  // TREE_ELEMENT: the element as fast expressions read it
    const TreeNode* a;        // left operand, the operand of TREE_NEGATE
    const TreeNode* b;        // right operand
    uint32_t start;           // code where the node's operand code starts
    uint32_t after;           // TREE_FUNCTION: code after its argument list
    uint32_t pop;             // TREE_BINARY: its BC_POP_LEFT, just before the operator
    int32_t level;            // parentheses open at start (and after a call's arguments)
    int32_t pop_level;        // parentheses open at pop
};

// Where the evaluator takes an expression up: the code, the register there and the left
// operands the tree left waiting on the work stack.
struct CallResume {
    uint32_t pc;
    int32_t level;
    Variant reg;  // a call's result that is not a number, owned; else 0
    int count;
};

struct TreeState {
    std::deque<TreeNode> nodes;  // the trees of FAST_LET_CALL entries; never move
    CallResume resume;           // filled where a tree stops, read by its root at once
};
TreeState tree;

inline FastNum of_type(int32_t type) { return FastNum{{0}, type}; }

inline FastNum number_in(const Variant* v) {
    if (v->type == VT_INT) return of_int(v->i);
    if (v->type == VT_REAL) return of_real(v->r);
    return of_type(FAST_GIVE_UP);
}

inline Variant variant_of(const FastNum& n) {
    Variant v{};
    v.type = static_cast<uint8_t>(n.type);
    if (n.type == VT_INT) v.i = n.i;
    else v.r = n.r;
    return v;
}

// The tree cannot go on at pc: a plain give-up while no call has run since base, else the
// evaluator takes over there.
FastNum stop_at(uint32_t pc, int32_t level, uint32_t base) {
    if (exec.call_count == base) return of_type(FAST_GIVE_UP);
    CallResume& s = tree.resume;
    s.pc = pc;
    s.level = level;
    s.reg = Variant{};
    s.count = 0;
    return of_type(FAST_RESUME);
}

// l op r of two numbers as the evaluator's operator code works it out; real remainders
// are left to the evaluator, whose errors for them depend on the operands.
FastNum apply(const TreeNode* n, const FastNum& l, const FastNum& r) {
    if (n->op == BC_MUL && n->sub != '*' && n->sub != '/' && (l.type == VT_REAL || r.type == VT_REAL))
        return of_type(FAST_GIVE_UP);
    const Variant a = variant_of(l), b = variant_of(r);
    Variant out;
    if (!expr_number_op(n->op, n->sub, &a, &b, &out)) return of_type(FAST_GIVE_UP);
    return out.type == VT_INT ? of_int(out.i) : of_real(out.r);
}

// The call as the evaluator makes it. After a call that stopped the run nothing of the
// tree is read again: a CHAIN in the function has freed it.
FastNum call(const TreeNode* n) {
    exec.pc = n->start;
    Variant v{};
    expr_call_function(&v);
    if (run_state || !exec.code) {
        value_drop(&v);
        return of_type(FAST_STOPPED);
    }
    const FastNum x = number_in(&v);
    if (x.type != FAST_GIVE_UP) return x;
    // A text or an array: the evaluator goes on after the call with it in its register.
    CallResume& s = tree.resume;
    s.pc = n->after;
    s.level = n->level;
    s.reg = v;
    s.count = 0;
    return of_type(FAST_RESUME);
}

FastNum eval(const TreeNode* n, uint32_t base);

FastNum binary(const TreeNode* n, uint32_t base) {
    const FastNum l = eval(n->a, base);
    if (l.type < 0) return l;
    Variant pushed = variant_of(l);
    // Read before the calls: after a call that stopped the run the node may be gone.
    const bool right_calls = n->b->calls;
    if (right_calls) expr_work_push(&pushed);
    const FastNum r = eval(n->b, base);
    if (r.type == FAST_RESUME) {
        // The evaluator finds the left operand pushed, under what the right one pushed, and
        // takes it back itself.
        if (!right_calls) expr_work_insert(&pushed, tree.resume.count);
        tree.resume.count += 1;
        return r;
    }
    if (right_calls) expr_work_drop();
    if (r.type < 0) return r;
    const FastNum x = apply(n, l, r);
    if (x.type != FAST_GIVE_UP) return x;
    const FastNum stop = stop_at(n->pop, n->pop_level, base);
    if (stop.type == FAST_RESUME) {
        tree.resume.reg = variant_of(r);
        expr_work_push(&pushed);
        tree.resume.count = 1;
    }
    return stop;
}

FastNum eval(const TreeNode* n, uint32_t base) {
    switch (n->kind) {
    case TREE_CONSTANT:
        return n->value;
    case TREE_VARIABLE: {
        const FastNum x = number_in(exec.vars[n->var]);
        return x.type == FAST_GIVE_UP ? stop_at(n->start, n->level, base) : x;
    }
    case TREE_ELEMENT: {
        const Variant* v = fast_element(n->element);
        const FastNum x = v ? number_in(v) : of_type(FAST_GIVE_UP);
        return x.type == FAST_GIVE_UP ? stop_at(n->start, n->level, base) : x;
    }
    case TREE_FUNCTION:
        return call(n);
    case TREE_NEGATE: {
        const FastNum x = eval(n->a, base);
        if (x.type == VT_INT) return of_int(static_cast<int32_t>(0u - static_cast<uint32_t>(x.i)));
        if (x.type == VT_REAL) return of_real(-x.r);
        return x;
    }
    case TREE_BINARY:
        return binary(n, base);
    }
    return of_type(FAST_GIVE_UP);
}

// The value of the tree into *out; false, with nothing done, when it gave up before a call.
bool eval_root(const TreeNode* root, Variant* out) {
    const FastNum x = eval(root, exec.call_count);
    if (x.type == FAST_GIVE_UP) return false;
    if (x.type >= 0 || x.type == FAST_STOPPED) {
        *out = variant_of(x.type >= 0 ? x : of_int(0));
        return true;
    }
    // The evaluator may call functions whose trees stop too: the record is read out first.
    CallResume& s = tree.resume;
    *out = s.reg;
    s.reg = Variant{};
    expr_evaluate_from(out, s.pc, s.count, s.level);
    return true;
}

TreeNode* node_new(TreeKind kind, FastReadAt at) {
    TreeNode& n = tree.nodes.emplace_back();
    n.kind = kind;
    n.height = 1;
    n.start = at.pc;
    n.level = at.level;
    return &n;
}

// The nodes of a tree that calls, with the code positions where the evaluator can take
// each part up, as the reader asks for them.
struct TreeBuilder {
    using Node = TreeNode;
    const TreeNode* constant(FastReadAt at, const FastNum& x) {
        TreeNode* n = node_new(TREE_CONSTANT, at);
        n->value = x;
        return n;
    }
    const TreeNode* variable(FastReadAt at, int32_t var) {
        TreeNode* n = node_new(TREE_VARIABLE, at);
        n->var = var;
        return n;
    }
    const TreeNode* element(FastReadAt at, int32_t var, uint32_t* pc) {
        TreeNode* n = node_new(TREE_ELEMENT, at);
        n->element = fast_translate_element(var, *pc + 5, pc);
        return n->element ? n : nullptr;
    }
    const TreeNode* call(FastReadAt at, uint32_t* pc) {
        TreeNode* n = node_new(TREE_FUNCTION, at);
        n->calls = true;
        if (!fast_skip_arguments(*pc + bc_instr_length(exec.code + *pc), &n->after)) return nullptr;
        *pc = n->after;
        return n;
    }
    const TreeNode* binary(uint8_t op, uint8_t sub, const TreeNode* l, const TreeNode* r, FastReadAt pop) {
        if (op == BC_CMP && (sub == 'I' || sub == 'W')) return nullptr;
        TreeNode* n = node_new(TREE_BINARY, FastReadAt{l->start, l->level});
        n->op = op;
        n->sub = sub;
        n->a = l;
        n->b = r;
        n->pop = pop.pc;
        n->pop_level = pop.level;
        n->calls = l->calls || r->calls;
        n->height = 1 + (l->height > r->height ? l->height : r->height);
        return n->height <= TREE_HEIGHT ? n : nullptr;
    }
    const TreeNode* negate(const TreeNode* a, FastReadAt) {
        TreeNode* n = node_new(TREE_NEGATE, FastReadAt{a->start, a->level});
        n->a = a;
        n->calls = a->calls;
        n->height = a->height + 1;
        return n->height <= TREE_HEIGHT ? n : nullptr;
    }
};
}  // namespace

void fast_translate_let_call(uint32_t at, int32_t var, uint32_t pc) {
    const size_t first = tree.nodes.size();
    uint32_t end;
    TreeBuilder builder;
    const TreeNode* root = fast_read(builder, pc, &end);
    if (!root || !root->calls || (exec.code[end] != BC_EOC && exec.code[end] != BC_TLN)) {
        tree.nodes.resize(first);  // nothing points at the nodes of a tree not made
        return;
    }
    FastEntry entry{nullptr, 0, FAST_LET_CALL, var, nullptr, nullptr, end, 0, 0, 0};
    // Operands come before their operator: the root is the last node made.
    entry.args = static_cast<uint32_t>(tree.nodes.size() - 1);
    fast_add_entry(at, entry);
}

FastDone fast_run_let_call(const FastEntry* f) {
    Variant* v = exec.vars[f->var];
    if (v->konst || !value_is_number(v)) return FAST_NONE;
    const uint32_t end = f->end;
    Variant value;
    if (!eval_root(&tree.nodes[f->args], &value)) return FAST_NONE;
    // An error, or a CHAIN that replaced the program and its fast form, stops the statement.
    if (run_state || !exec.code) {
        value_drop(&value);
        return FAST_END;
    }
    let_store(v, &value, 0);
    if (!run_state) exec.pc = end;
    return FAST_END;
}

void fast_call_free() {
    tree.nodes.clear();
    tree.resume = CallResume{};
}

// The code after the argument list of a call whose list (or whatever follows) starts at pc.
bool fast_skip_arguments(uint32_t pc, uint32_t* after) {
    const uint8_t* code = exec.code;
    if (pc >= exec.code_size || code[pc] != BC_LPR) {
        *after = pc;
        return true;
    }
    for (pc += 1;;) {
        pc = fast_skip(pc);
        if (pc >= exec.code_size) return false;
        if (code[pc] == BC_RPR) {
            *after = pc + 1;
            return true;
        }
        if (code[pc] != BC_SEP || code[pc + 1] != ',') return false;
        pc += 2;
    }
}
