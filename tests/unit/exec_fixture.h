// A program of raw code bytes and a few variables, loaded into the executor state, for tests
// that drive the executor with byte-code the compiler would never produce.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime_capture.h"

class ExecFixture : public RuntimeCapture {
protected:
    std::vector<uint8_t> code;
    std::vector<Variant*> vars;
    std::string& frames = runtime_captured();  // the error frames written so far

    void SetUp() override {
        RuntimeCapture::SetUp();
        for (int i = 0; i < 20; ++i) vars.push_back(value_alloc());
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
        RuntimeCapture::TearDown();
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
    void str(const char* s) {
        op(BC_STR);
        u32(static_cast<int32_t>(strlen(s)));
        code.insert(code.end(), s, s + strlen(s));
    }
    void sep(char c) { op(BC_SEP), op(static_cast<uint8_t>(c)); }
    // Points the executor at the code built so far, from its first byte.
    void load() {
        exec.code = code.data();
        exec.code_size = static_cast<uint32_t>(code.size());
        exec.pc = 0;
    }
};
