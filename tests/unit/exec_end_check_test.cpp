// The loop's end-of-statement check and the item loops, driven by hand-made byte-code that
// the compiler would never produce.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {
std::string frames;
void capture(const char* text) { frames += text; }

class EndCheckTest : public ::testing::Test {
protected:
    std::vector<uint8_t> code;
    std::vector<Variant*> vars;
    void (*saved_hook)(const char*) = nullptr;

    void SetUp() override {
        saved_hook = error_output_hook;
        error_output_hook = capture;
        frames.clear();
        run_state = 0;
        for (int i = 0; i < 4; ++i) vars.push_back(value_alloc());
        exec.vars = vars.data();
        exec.var_count = static_cast<int32_t>(vars.size());
        exec.stack.nodes = new ExecNode[EXEC_STACK_SLOTS];
        stack_reset();
        expr_work_init();
    }
    void TearDown() override {
        while (exec.stack.count > 0) stack_pop_free();
        delete[] exec.stack.nodes;
        exec.stack.nodes = nullptr;
        expr_work_free();
        for (Variant* v : vars) value_free(v);
        exec.vars = nullptr;
        exec.var_count = 0;
        exec.code = nullptr;
        exec.code_size = 0;
        error_output_hook = saved_hook;
        run_state = 0;
    }
    void op(uint8_t c) { code.push_back(c); }
    void u32(int32_t v) {
        uint8_t b[4];
        memcpy(b, &v, 4);
        code.insert(code.end(), b, b + 4);
    }
    void line(int32_t n) { op(BC_TLN), u32(n); }
    void i32(int32_t v) { op(BC_I32), u32(v); }
    void var(int32_t index) { op(BC_VAR), u32(index); }
    void run() {
        exec.code = code.data();
        exec.code_size = static_cast<uint32_t>(code.size());
        exec.pc = 0;
        exec_loop(0);
    }
};

TEST_F(EndCheckTest, StraySeparatorAfterAStatement) {
    line(1);
    op(BC_LET), var(0), op(BC_CMP), op('='), i32(7), op(BC_SEP), op(','), op(BC_EOC);
    line(2);
    op(BC_LET), var(1), op(BC_CMP), op('='), i32(8), op(BC_EOC);
    run();
    EXPECT_EQ(run_state, 1);
    EXPECT_NE(frames.find("COMMAND SEPARATOR ',' FOUND!"), std::string::npos) << frames;
    EXPECT_EQ(vars[0]->i, 7);
    EXPECT_EQ(vars[1]->i, 0);  // the run stopped before line 2
}

// An item that is no expression (a stray ')' or keyword) must end the statement with an error
// instead of being read as 0 over and over.
TEST_F(EndCheckTest, ItemLoopsStopAtCodeThatIsNoExpression) {
    const uint8_t strays[] = {BC_RPR, BC_TO, BC_THEN, BC_STEP};
    for (uint8_t stray : strays) {
        SCOPED_TRACE(static_cast<int>(stray));
        code.clear();
        frames.clear();
        run_state = 0;
        line(1);
        op(BC_SPRINT), var(0), op(BC_SEP), op(';'), i32(1), op(stray), op(BC_EOC);
        run();
        EXPECT_EQ(run_state, 1);
        char expected[64];
        snprintf(expected, sizeof expected, "PARAM COUNT ERROR @%d=%X", 18, stray);
        EXPECT_NE(frames.find(expected), std::string::npos) << frames;
        EXPECT_STREQ(vars[0]->s, "1");
    }
}

TEST_F(EndCheckTest, InputReadsNothingWhenItsListDoesNotEndTheStatement) {
    line(1);
    op(BC_INPUT), var(0), op(BC_SEP), op(','), op(BC_TO), op(BC_EOC);
    run();
    EXPECT_EQ(run_state, 1);
    char expected[64];
    snprintf(expected, sizeof expected, "PARAM COUNT ERROR @%d=%X", 13, BC_TO);
    EXPECT_NE(frames.find(expected), std::string::npos) << frames;
    EXPECT_EQ(frames.find("End of input"), std::string::npos) << frames;
}
}  // namespace
