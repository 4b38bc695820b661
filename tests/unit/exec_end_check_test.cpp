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
#include "exec_fixture.h"

namespace {
// Runs the lines being built through the executor's main loop.
class EndCheckTest : public ExecFixture {
protected:
    void run() {
        load();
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
