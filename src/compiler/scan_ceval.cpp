#include <cstdio>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"

namespace {

// Check numbers printed by the messages of this pass
enum : int {
    CHECK_SUBSCRIPT = 120,
    CHECK_ARGUMENTS = 157,
    CHECK_GROUP = 187,
    CHECK_OPERAND = 226,
    CHECK_OPERATOR = 241,
    CHECK_FIRST_OP = 375,
};

// The compile-time expression pass reads the scanner's codes through read_pos and writes
// the evaluator's form: operand, PUSH_RESULT, operand, POP_LEFT, operator.
struct Ceval {
    CodeBuffer* in;
    CodeBuffer* out;
    bool failed;
    int open_lists;  // groups that went on as a list after a separator, as in (1, 2)
};

uint8_t peek(const Ceval& c, int32_t ahead = 0) {
    int32_t at = c.in->read_pos + ahead;
    return at < c.in->used ? c.in->bytes[at] : static_cast<uint8_t>(BC_EOC);
}

void copy(Ceval& c, int32_t n) {
    if (c.in->read_pos + n > c.in->used) n = c.in->used - c.in->read_pos;
    if (n <= 0) return;
    scan_room(c.out, n);
    codebuf_put_bytes(c.out, c.in->bytes + c.in->read_pos, n);
    c.in->read_pos += n;
}

void copy_instr(Ceval& c) { copy(c, bc_instr_length(c.in->bytes + c.in->read_pos)); }

void emit(Ceval& c, int code) {
    scan_room(c.out, 2);
    codebuf_put_byte(c.out, static_cast<uint8_t>(code));
}

void fail(Ceval& c, const char* what, int check, int code) {
    printf("C %s:%d, BAS: %d, EXPR: %s (CS:IP=%d)", "ceval", check, scan.line, what, code);
    fflush(stdout);
    compile_failed = 1;
    c.failed = true;
}

bool is_separator(int code) { return bc_is_terminator(code); }

// Codes that begin a value: an operand may not be left out in front of anything else.
bool begins_value(int code) {
    switch (code) {
    case BC_I32: case BC_R64: case BC_STR: case BC_VAR: case BC_BIF: case BC_UDF: case BC_EXF:
    case BC_LPR: case BC_UNR: case BC_ADD:
        return true;
    }
    return false;
}

// Codes that cannot stand where an operand is expected: an operand was left out.
bool ends_operand(int code) {
    return is_separator(code) || code == BC_RPR || code == BC_LOG || code == BC_CMP || code == BC_MUL ||
           code == BC_POW;
}

// An operator or a limit word must be followed by its operand.
[[nodiscard]] bool operand_follows(Ceval& c) {
    const uint8_t code = peek(c);
    if (c.failed || !ends_operand(code)) return true;
    fail(c, "MISSING OPERAND", CHECK_OPERAND, code);
    return false;
}

void logical(Ceval& c);

// '(' items separated by separators ')' after a function or other callable code
void argument_list(Ceval& c) {
    copy(c, 1);
    while (!c.failed) {
        uint8_t code = peek(c);
        if (code == BC_RPR) return copy(c, 1);
        if (code == BC_SEP) {
            copy(c, 2);
            continue;
        }
        logical(c);
        code = peek(c);
        if (code != BC_SEP && code != BC_RPR && !c.failed) fail(c, "MISSING ')'", CHECK_ARGUMENTS, code);
    }
}

// Subscripts after a variable: any number of groups, items separated by ',' ';' or TO; an
// item may be empty
void subscripts(Ceval& c) {
    while (!c.failed && peek(c) == BC_LPR) {
        copy(c, 1);
        while (!c.failed) {
            uint8_t code = peek(c);
            if (code == BC_SEP) {
                copy(c, 2);
                continue;
            }
            if (code == BC_TO) {
                copy(c, 1);
                continue;
            }
            if (code == BC_RPR) {
                copy(c, 1);
                break;
            }
            logical(c);
            code = peek(c);
            if (code != BC_SEP && code != BC_TO && code != BC_RPR && !c.failed)
                fail(c, "MISSING ')'", CHECK_SUBSCRIPT, code);
        }
    }
}

void primary(Ceval& c) {
    uint8_t code = peek(c);
    if (is_separator(code)) return;
    if (code == BC_RPR && c.open_lists > 0) --c.open_lists;
    switch (code) {
    case BC_VAR:
        copy(c, 5);
        return subscripts(c);
    case BC_UDP:
        error_compile("(EXPR): UDP INSIDE EXPR");
        c.failed = true;
        return;
    case BC_I32:
    case BC_R64:
    case BC_STR:
        return copy_instr(c);
    }
    copy_instr(c);
    if (peek(c) == BC_LPR) argument_list(c);
}

void group(Ceval& c) {
    if (peek(c) != BC_LPR) {
        if (peek(c) != BC_RPR && !operand_follows(c)) return;
        return primary(c);
    }
    copy(c, 1);
    logical(c);
    uint8_t code = peek(c);
    if (code == BC_RPR)
        copy(c, 1);
    else if (code == BC_SEP) {
        copy(c, 2);
        ++c.open_lists;
    } else if (!c.failed) {
        fail(c, "MISSING ')'", CHECK_GROUP, code);
    }
}

// A unary operator applies to the group that follows it, so -X^2 is (-X)^2.
void unary(Ceval& c) {
    uint8_t code = peek(c);
    if (code != BC_UNR && code != BC_ADD) return group(c);
    uint8_t sub = peek(c, 1);
    c.in->read_pos += 2;
    if (!operand_follows(c)) return;
    unary(c);
    emit(c, BC_UNR);
    emit(c, sub);
}

void binary(Ceval& c, int level);

void operand(Ceval& c, int level) {
    if (level == BC_POW)
        unary(c);
    else
        binary(c, level == BC_LOG ? BC_CMP : level == BC_CMP ? BC_ADD : level == BC_ADD ? BC_MUL : BC_POW);
}

// One left-associative level: logical, comparison, additive, multiplicative, power
void binary(Ceval& c, int level) {
    operand(c, level);
    while (!c.failed && peek(c) == level) {
        uint8_t sub = level == BC_POW ? '^' : peek(c, 1);
        c.in->read_pos += 2;
        if (!operand_follows(c)) return;
        emit(c, BC_PUSH_RESULT);
        operand(c, level);
        emit(c, BC_POP_LEFT);
        emit(c, level);
        emit(c, sub);
    }
}

void logical(Ceval& c) { binary(c, BC_LOG); }

void separator(Ceval& c) {
    uint8_t code = peek(c);
    if (code == BC_USE)
        copy(c, 9);
    else if (code == BC_SEP)
        copy(c, 2);
    else if (code == BC_AS && peek(c, 1) == BC_SEP)
        copy(c, 3);
    else
        copy(c, 1);
    // A FOR limit, step or list may not be empty.
    if (code == BC_TO || code == BC_STEP || code == BC_FORIN) (void)operand_follows(c);
}

// Two values side by side at the top of a list, as in PRINT 1 2: the operator is missing.
void check_operator(Ceval& c, uint8_t first) {
    const uint8_t next = peek(c);
    if (!c.failed && c.open_lists == 0 && begins_value(first) && begins_value(next) && next != BC_ADD)
        fail(c, "MISSING OPERATOR", CHECK_OPERATOR, next);
}

}  // namespace

void scan_missing_operand() {
    Ceval c{nullptr, nullptr, false, 0};
    fail(c, "MISSING OPERAND", CHECK_OPERAND, BC_EOC);
}

void scan_ceval(CodeBuffer* in, CodeBuffer* out) {
    Ceval c{in, out, false, 0};
    in->read_pos = 0;
    if (peek(c) == BC_CMP) {
        if (peek(c, 1) != '=') return fail(c, "SYNTAX ERROR (1st OP)", CHECK_FIRST_OP, BC_CMP);
        copy(c, 2);
        if (!operand_follows(c)) return;
    }
    while (!c.failed) {
        uint8_t code = peek(c);
        if (code == BC_EOC || code == BC_TLN) break;
        int32_t before = in->read_pos;
        // An expression may open with STEP (PSET STEP x, y), never with TO.
        if (code == BC_TO && before == 0) {
            fail(c, "MISSING OPERAND", CHECK_OPERAND, code);
        } else if (is_separator(code)) {
            separator(c);
        } else {
            logical(c);
            check_operator(c, code);
        }
        if (in->read_pos == before && !c.failed) copy_instr(c);
    }
    in->read_pos = 0;
}
