// The executor stack and the argument readers, driven by hand-made byte-code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "exec_fixture.h"

namespace {
// Ends the argument list being built and points the executor at it.
class ArgFixture : public ExecFixture {
protected:
    void start() {
        op(BC_EOC);
        load();
    }
};

using ExecStackTest = ArgFixture;
using ArgListTest = ArgFixture;

TEST_F(ExecStackTest, HoldsAtMost255NodesAndReportsUnderflow) {
    ExecNode n{};
    n.kind = BC_GOSUB;
    for (int i = 0; i < 255; ++i) stack_push(&n);
    EXPECT_EQ(run_state, 0);
    EXPECT_EQ(exec.stack.count, 255);
    stack_push(&n);
    EXPECT_EQ(run_state, 1);
    EXPECT_NE(frames.find("Stack overflow"), std::string::npos);
    EXPECT_EQ(exec.stack.count, 255);

    run_state = 0;
    stack_reset();
    frames.clear();
    ExecNode out{};
    stack_pop(&out);
    EXPECT_EQ(out.kind, NODE_NONE);
    EXPECT_NE(frames.find("Stack underflow"), std::string::npos);
}

TEST_F(ExecStackTest, PopFreeRestoresSavedSlots) {
    Variant* original = vars[3];
    value_put_int(original, 41);
    ExecNode saved{};
    saved.kind = BC_CRV;
    saved.a = 3;
    saved.p = original;
    stack_push(&saved);
    vars[3] = exec_value_new();
    value_put_text(vars[3], "local");
    stack_pop_free();
    EXPECT_EQ(vars[3], original);
    EXPECT_EQ(vars[3]->i, 41);
}

// A break sets run_state at any moment, also right after a parameter's slot was saved: the
// slot must still be bound, so that unwinding releases the argument's record and not the
// variable's own (which the variable table releases once more at the end).
TEST_F(ExecStackTest, BreakAfterAParameterWasSavedKeepsOwnership) {
    op(1);  // PARAM of one by-value parameter: the count, then flags and variable index
    op(0);
    u32(3);
    load();
    Variant* original = vars[3];
    value_put_int(original, 41);
    ExecNode arg{};  // the call pushes its arguments, then the frame
    arg.kind = BC_VAR;
    arg.mode = ARG_OWNED;
    arg.p = exec_value_new();
    value_put_int(arg.p, 7);
    stack_push(&arg);
    ExecNode frame{};
    frame.kind = BC_SUB;
    frame.mode = 1;
    frame.b = -1;
    stack_push(&frame);
    run_state = RS_BREAK;
    routine_bind_params();
    ASSERT_EQ(exec.stack.count, 2);
    EXPECT_EQ(vars[3]->i, 7);
    while (exec.stack.count > 0) stack_pop_free();
    run_state = 0;
    EXPECT_EQ(vars[3], original);
    EXPECT_EQ(vars[3]->i, 41);
    Variant* next = exec_value_new();
    EXPECT_NE(next, original);
    exec_value_delete(next);
}

TEST_F(ArgListTest, RequiredAndOptionalLetters) {
    struct Case {
        const char* format;
        int ints;     // integer arguments 1, 2 given before the text "x"
        int32_t i;    // expected value of the optional integer (7 = untouched)
        const char* first_text;
        bool error;
    };
    const Case cases[] = {
        {"IIS", 2, 7, "x", false},
        {"IIS", 1, 7, nullptr, true},  // Parameters count/format error (IIS)
        {"iSS", 0, 7, "x", false},     // the optional integer is skipped
    };
    for (const Case& c : cases) {
        code.clear();
        frames.clear();
        run_state = 0;
        for (int k = 0; k < c.ints; ++k) {
            i32(k + 1);
            sep(',');
        }
        str("x");
        if (std::string(c.format) == "iSS") sep(','), str("y");
        start();
        int32_t a = 7, b = 7;
        char* s1 = nullptr;
        char* s2 = nullptr;
        int got;
        if (std::string(c.format) == "iSS") got = arg_list(c.format, &a, &s1, &s2);
        else got = arg_list(c.format, &a, &b, &s1);
        if (c.error) {
            EXPECT_EQ(got, -1) << c.format;
            EXPECT_NE(frames.find("Parameters count/format error (IIS)"), std::string::npos);
        } else {
            EXPECT_EQ(run_state, 0) << frames;
            ASSERT_NE(s1, nullptr);
            EXPECT_STREQ(s1, c.first_text);
            if (std::string(c.format) == "iSS") {
                EXPECT_EQ(a, c.i);
                EXPECT_STREQ(s2, "y");
            } else {
                EXPECT_EQ(a, 1);
                EXPECT_EQ(b, 2);
            }
        }
        if (s1) TMP_FREE(s1);
        if (s2) TMP_FREE(s2);
    }
}

TEST_F(ArgListTest, OptionalLetterTakesOnlySpareArguments) {
    // INSTR(5, "abc") as "iSS": only two arguments, so both go to the required texts.
    i32(5);
    sep(',');
    str("abc");
    start();
    int32_t start_at = -1;
    char* a = nullptr;
    char* b = nullptr;
    EXPECT_EQ(arg_list("iSS", &start_at, &a, &b), 2);
    EXPECT_EQ(start_at, -1);
    EXPECT_STREQ(a, "5");
    EXPECT_STREQ(b, "abc");
    TMP_FREE(a);
    TMP_FREE(b);
}

TEST_F(ArgListTest, PointsInBothShapes) {
    // [3, 4] held in a variable, then 3, 4
    const int32_t xy[] = {3, 4};
    value_from_ints(vars[1], xy, 2);
    var(1), sep(','), i32(3), sep(','), i32(4);
    start();
    ArgPoint p = arg_point();
    arg_comma();
    ArgPoint q = arg_point();
    EXPECT_EQ(run_state, 0) << frames;
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(q.x, 3);
    EXPECT_EQ(q.y, 4);
}

TEST_F(ArgListTest, PointFromArrayVariableNeedsTwoElements) {
    value_make_vector(vars[1], 3);
    var(1);
    start();
    arg_point();
    EXPECT_NE(frames.find("Parsing point: type mismatch!"), std::string::npos);
}

TEST_F(ArgListTest, PolylineShapesAndErrors) {
    // [[0,0],[1,1],[2,0]] and [0,0,1,1,2,0] give the same three points
    Variant* nested = vars[1];
    value_make_vector(nested, 3);
    for (int i = 0; i < 3; ++i) {
        value_make_vector(&nested->a[i], 2);
        value_put_int(&nested->a[i].a[0], i);
        value_put_int(&nested->a[i].a[1], i == 1 ? 1 : 0);
    }
    const int32_t flat_values[] = {0, 0, 1, 1, 2, 0};
    value_from_ints(vars[2], flat_values, 6);
    const int32_t odd_values[] = {0, 0, 1};
    value_from_ints(vars[3], odd_values, 3);
    var(1), sep(','), var(2), sep(','), var(3);
    start();
    ArgPoint* a = nullptr;
    ArgPoint* b = nullptr;
    ASSERT_EQ(arg_polyline(&a), 3);
    arg_comma();
    ASSERT_EQ(arg_polyline(&b), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    EXPECT_EQ(a[2].x, 2);
    TMP_FREE(a);
    TMP_FREE(b);
    arg_comma();
    ArgPoint* c = nullptr;
    EXPECT_EQ(arg_polyline(&c), 0);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(frames.find("(element: -1, info: 2)"), std::string::npos);
}

TEST_F(ArgListTest, SkipExprPassesNestedParentheses) {
    // (3 + 4) * 2, 1  -- the skip stops at the ',' after the whole expression
    op(BC_LPR), i32(3), op(BC_PUSH_RESULT), i32(4), op(BC_POP_LEFT), op(BC_ADD), op('+'), op(BC_RPR);
    op(BC_PUSH_RESULT), i32(2), op(BC_POP_LEFT), op(BC_MUL), op('*');
    uint32_t comma = static_cast<uint32_t>(code.size());
    sep(',');
    i32(1);
    start();
    arg_skip_expr();
    EXPECT_EQ(exec.pc, comma);
    EXPECT_EQ(run_state, 0);
}

TEST(ExecIntClamp, RoundsHalvesAwayAndClamps) {
    EXPECT_EQ(int_clamp(2.5, 0, 10), 3);
    EXPECT_EQ(int_clamp(-2.5, -10, 10), -3);
    EXPECT_EQ(int_clamp(99, 0, 10), 10);
    EXPECT_EQ(int_clamp(-99, 0, 10), 0);
}
}  // namespace
