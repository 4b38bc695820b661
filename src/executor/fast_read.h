// The evaluator's register form of an expression read as a tree: an operand loads the
// register, a push puts it on a stack, a pop takes the left operand back, an operator
// combines the two. The reader knows the form; a builder makes the nodes of its own tree
// (fast expressions, trees that call user functions) and may refuse any of them.
#pragma once
#include <cstdint>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "executor/fast_form.h"

// Where an operand's code starts, for builders that take a tree up again in its middle.
struct FastReadAt {
    uint32_t pc;    // the operand's (or the operator's BC_POP_LEFT) code
    int32_t level;  // parentheses open there
};

inline constexpr int FAST_READ_DEPTH = 64;  // pushed operands an expression may hold

// B provides, each returning a node or null to refuse the expression:
//   constant(at, value)   a BC_I32 or BC_R64 operand, value as the fast form passes numbers
//   variable(at, n)       variable n, n a valid index
//   element(at, n, &pc)   variable n with index lists at the '(' after pc, pc set after them
//   call(at, &pc)         the user function call at pc, pc set after its argument list
//   binary(op, sub, l, r, pop)  l op r, pop where its BC_POP_LEFT stands
//   negate(a, at)         unary minus of a
// The tree of the expression at pc, *end set after it; null when a builder refused a node.
template <class B, class Node = typename B::Node>
const Node* fast_read(B& b, uint32_t pc, uint32_t* end) {
    const uint8_t* code = exec.code;
    const uint32_t size = exec.code_size;
    const Node* stack[FAST_READ_DEPTH];
    int depth = 0, level = 0;
    const Node* reg = nullptr;
    const Node* left = nullptr;
    FastReadAt pop{0, 0};
    while (pc < size) {
        const uint8_t c = code[pc];
        if (bc_is_terminator[c] || (c == BC_RPR && level == 0)) break;
        const int32_t length = bc_instr_length(code + pc);
        if (length <= 0 || pc + static_cast<uint32_t>(length) > size) return nullptr;
        const FastReadAt at{pc, level};
        switch (c) {
        case BC_I32:
        case BC_R64: {
            FastNum x{{0}, c == BC_I32 ? VT_INT : VT_REAL};
            if (c == BC_I32) x.i = bc_read_i32(code + pc + 1);
            else x.r = bc_read_f64(code + pc + 1);
            reg = b.constant(at, x);
            if (!reg) return nullptr;
            break;
        }
        case BC_VAR: {
            const int32_t n = bc_read_i32(code + pc + 1);
            if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(exec.var_count)) return nullptr;
            if (pc + 5 < size && code[pc + 5] == BC_LPR) {
                reg = b.element(at, n, &pc);
                if (!reg) return nullptr;
                continue;
            }
            reg = b.variable(at, n);
            if (!reg) return nullptr;
            break;
        }
        case BC_UDF:
            reg = b.call(at, &pc);
            if (!reg) return nullptr;
            continue;
        case BC_PUSH_RESULT:
            if (!reg || depth == FAST_READ_DEPTH) return nullptr;
            stack[depth++] = reg;
            break;
        case BC_POP_LEFT:
            if (depth == 0) return nullptr;
            left = stack[--depth];
            pop = at;
            break;
        case BC_ADD:
        case BC_MUL:
        case BC_CMP:
        case BC_LOG:
        case BC_POW:
            if (!left || !reg) return nullptr;
            reg = b.binary(c, code[pc + 1], left, reg, pop);
            left = nullptr;
            if (!reg) return nullptr;
            break;
        case BC_UNR:
            if (!reg || code[pc + 1] != '-') return nullptr;
            reg = b.negate(reg, at);
            if (!reg) return nullptr;
            break;
        case BC_LPR:
            ++level;
            break;
        case BC_RPR:
            --level;
            break;
        default:
            return nullptr;
        }
        pc += static_cast<uint32_t>(length);
    }
    if (!reg || depth != 0 || left || level != 0 || pc >= size) return nullptr;
    *end = pc;
    return reg;
}
