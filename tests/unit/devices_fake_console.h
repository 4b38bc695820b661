// A console for device tests: input bytes are fed from a queue, output is captured.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "devices/device.h"
#include "devices/device_state.h"
#include "devices/term.h"
#include "runtime/errors.h"

inline constexpr int FAKE_GAP = -100;  // a pause longer than any time-out in the input

struct FakeConsole {
    std::deque<int> input;
    bool ended = false;  // when the queue is empty: the input has ended, or is only quiet
    bool in_terminal = false;
    bool out_terminal = false;
    std::string output;

    void feed(const std::string& bytes) {
        for (unsigned char c : bytes) input.push_back(c);
    }
};

inline FakeConsole* fake_console = nullptr;

inline TermIo fake_term_io() {
    TermIo io = {};
    io.start = [] {
        term_io.out_terminal = fake_console->out_terminal;
        return fake_console->in_terminal;
    };
    io.stop = [] {};
    io.out = [](const char* b, size_t n) { fake_console->output.append(b, n); };
    io.flush = [] {};
    io.in_byte = [](int) {
        auto& in = fake_console->input;
        if (in.empty()) return fake_console->ended ? TERM_IN_ENDED : TERM_IN_NONE;
        int b = in.front();
        in.pop_front();
        return b == FAKE_GAP ? TERM_IN_NONE : b;
    };
    io.in_wait = [](int) { return !fake_console->input.empty() || fake_console->ended; };
    io.size = [](int*, int*) {};
    return io;
}

// Opens the text screen on a fake console; TERM is unset so only the common key sequences
// are known.
class DeviceTest : public ::testing::Test {
protected:
    FakeConsole con;

    void open_console(bool in_terminal, bool out_terminal) {
        con.in_terminal = in_terminal;
        con.out_terminal = out_terminal;
        fake_console = &con;
        const char* t = std::getenv("TERM");
        saved_term = t ? t : "";
        had_term = t != nullptr;
        unsetenv("TERM");
        term_io = fake_term_io();
        term.col = term.row = 0;
        run_state = RS_RUNNING;
        device_open(0);
        con.output.clear();
    }

    void TearDown() override {
        device_close(0);
        term_io = term_io_std;
        fake_console = nullptr;
        if (had_term) setenv("TERM", saved_term.c_str(), 1);
        run_state = RS_RUNNING;
    }

    std::string saved_term;
    bool had_term = false;
};
