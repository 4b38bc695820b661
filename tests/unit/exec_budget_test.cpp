// The run limit of harnesses: a count of statements, and a time that also ends a waiting one.
#include <gtest/gtest.h>

#include <chrono>

#include "compiler/keywords.h"
#include "executor/builtin_registry.h"
#include "executor/exec_budget.h"
#include "exec_fixture.h"

namespace {
class BudgetTest : public ExecFixture {
protected:
    void TearDown() override {
        exec_set_budget(0, 0);
        ExecFixture::TearDown();
    }
    // X = X + 1 on each of n lines
    void counting_lines(int n) {
        for (int k = 1; k <= n; ++k) {
            line(k);
            op(BC_LET), var(0), op(BC_CMP), op('='), var(0), op(BC_PUSH_RESULT), i32(1), op(BC_POP_LEFT),
                op(BC_ADD), op('+'), op(BC_EOC);
        }
        op(BC_STOP);
    }
};

TEST_F(BudgetTest, StepsStopTheRunAfterThatManyStatements) {
    counting_lines(100);
    exec_set_budget(10, 0);
    load();
    exec_loop(0);
    EXPECT_EQ(run_state, RS_BREAK);
    EXPECT_EQ(vars[0]->i, 10);
}

TEST_F(BudgetTest, WithoutALimitTheRunGoesToItsEnd) {
    counting_lines(100);
    exec_set_budget(0, 0);
    load();
    exec_loop(0);
    EXPECT_EQ(vars[0]->i, 100);
}

TEST_F(BudgetTest, TimeEndsAStatementThatWaits) {
    console_builtins_register();  // DELAY only: other registrations install drivers
    line(1);
    op(BC_BIP), u32(BC_P_DELAY), i32(100000), op(BC_EOC);
    op(BC_STOP);
    exec_set_budget(0, 100);
    load();
    auto start = std::chrono::steady_clock::now();
    exec_loop(0);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run_state, RS_BREAK);
    EXPECT_LT(took, std::chrono::seconds(3));
}
}  // namespace
