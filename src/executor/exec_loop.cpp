/*
 * Runs the loaded bytecode: exec_loop takes the opcode at exec.pc, tries its fast form first and
 * otherwise calls a statement handler that reads its own operands from there. Loop, handlers and
 * poll share exec and run_state, and a nonzero run_state, from an error or a break, makes the loop
 * return. A background thread raises exec_poll_due; event_poll answers it on the loop's own
 * thread, counting budgeted steps and polling the device. The loop can also be entered to run a
 * single FUNC, and then returns when that routine does.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/exec_lines.h"
#include "executor/builtin.h"
#include "executor/exec_budget.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/fast_form.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

// Raised by the ticker thread and cleared by event_poll. It starts at 1 so that the first pass of
// the loop polls without waiting for a tick.
volatile int exec_poll_due = 1;

namespace {
// A ticker that raises exec_poll_due every poll interval, so that the loop pays only a load
// and a compare per statement instead of a clock read.
bool ticker_started = false;

// A harness's limit on the run (exec_set_budget). While steps are counted the poll stays due,
// so the count costs nothing when no limit is set.
struct RunBudget {
    bool counting;                   // max_steps was set
    int64_t steps_left;              // statements still allowed
    std::atomic<int64_t> deadline;   // clock_ms() at which the run stops; 0: none
};
// Static storage starts it at zero, meaning no limit. The deadline is atomic because the ticker
// thread reads it while exec_set_budget may be storing a new one.
RunBudget budget;

// Widened to 64 bits before the multiplication, so that the product with 1000 does not overflow 32
// bits.
int64_t clock_ms() { return static_cast<int64_t>(platform_clock()) * 1000 / CLOCK_UNITS_PER_SECOND; }

// Later and nested loops share the one thread, which is detached and runs until the process ends.
// It sleeps four clock units at a time: 4 ms if a second has 1000 units.
void start_poll_ticker() {
    if (ticker_started) return;
    ticker_started = true;
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * 4 / CLOCK_UNITS_PER_SECOND));
            int64_t deadline = budget.deadline.load(std::memory_order_relaxed);
            // Also over an error: a statement may go on after raising one (PLAY's M%c), and
            // only a break ends its waits.
            if (deadline && clock_ms() >= deadline && run_state != RS_BREAK_REPORTED) run_state = RS_BREAK;
            exec_poll_due = 1;
        }
    }).detach();
}

// With max_steps 3, three calls leave steps_left at 2, 1 and 0; the fourth reaches -1 and sets
// RS_BREAK before its statement runs. An error already in run_state is not overwritten by the
// count.
void event_poll() {
    if (budget.counting) {
        if (--budget.steps_left < 0 && run_state == RS_RUNNING) run_state = RS_BREAK;
    } else {
        exec_poll_due = 0;
    }
    // Limits device polls to one per poll_interval, even while a step budget makes this function
    // run on every pass.
    int32_t now = platform_clock();
    if (now < exec.poll_time) return;
    exec.poll_time = now + exec.poll_interval;
    if (device_poll(0) == -2) {
        run_state = RS_BREAK;
        device_write_format("\n\x1b[0m\x1b[80m\a\x1b[7m * BREAK AT LINE %d * \x1b[0m\n", run_line);
    }
}

inline void line_marker(int trace) { exec_line_marker(trace); }

// The statement must end where the compiler ended it.
inline void end_check(int trace) {
    // On success the terminator is consumed, and a line marker is handled at once. With run_state
    // already set, whatever byte stands here is stepped over, so no second error is raised on top
    // of the first.
    uint8_t c = peek_byte();
    if (c == BC_EOC || c == BC_TLN || run_state) {
        exec.pc += 1;
        if (c == BC_TLN) line_marker(trace);
    } else if (c == BC_SEP) {
        error_runtime("COMMAND SEPARATOR '%c' FOUND!", exec.code[exec.pc + 1]);
    } else {
        error_runtime("PARAM COUNT ERROR @%d=%X", exec.pc, c);
    }
}
}  // namespace

// The deadline is absolute: at clock 5000, a max_ms of 200 stores 5200. Raising the poll flag
// starts the step count on the next pass instead of the next tick.
void exec_set_budget(int64_t max_steps, int32_t max_ms) {
    budget.counting = max_steps > 0;
    budget.steps_left = max_steps;
    budget.deadline.store(max_ms > 0 ? clock_ms() + max_ms : 0, std::memory_order_relaxed);
    if (budget.counting) exec_poll_due = 1;
}

void exec_bad_code(uint32_t at, uint8_t code) {
    error_runtime("SEG:CODE[%d]=%02X", at, code);
    device_write("OUT OF ADDRESS SPACE\n");
    char name[32];
    if (keyword_name(code, name)) device_write_format("OR ILLEGAL CALL TO '%s'", name);
}

// With call_result_mode zero the loop runs until run_state is set or the code ends. Otherwise
// depth counts the open routines and the loop returns when it falls to 0: a FUNC that calls a SUB
// goes 1, 2, 1, 0. EXEC_BODY_RESULT starts at 1; other modes reach 1 through BC_UDF.
void exec_loop(int call_result_mode) {
    int trace = 0;
    int depth = call_result_mode == EXEC_BODY_RESULT;  // the call is bound already
    start_poll_ticker();
    while (exec.pc < exec.code_size) {
        if (exec_poll_due) event_poll();
        if (run_state) {
            end_check(trace);
            return;
        }
        uint8_t op = exec.code[exec.pc++];
    dispatch:
        // The entry is looked up by the opcode's own position, one before pc. After FAST_NONE the
        // switch acts on op as the chain left it.
        if (const FastEntry* f = fast_entry(exec.pc - 1)) {
            switch (fast_run_chain(f, trace, &op)) {
            case FAST_END:
                goto statement_end;
            case FAST_FLOW:
                goto flow;
            case FAST_LOOP:
                continue;
            case FAST_NONE:
                break;
            }
        }
        // A break leads to statement_end, which demands a terminator. Handlers that may have moved
        // pc use flow, where that check would not fit, and continue goes straight back to the
        // loop's top.
        switch (op) {
        case BC_TLN:
            line_marker(trace);
            // The line's statement follows at once; the checks above were just made.
            if (exec.pc < exec.code_size) {
                op = exec.code[exec.pc++];
                goto dispatch;
            }
            continue;
        case BC_EOC:
        case BC_REM:
        case BC_LABEL:
            continue;
        case BC_TRON:
            // Two copies are set: the local one serves line markers, the one in exec_lines serves
            // jumps into a line.
            exec_lines_trace(trace = 1);
            continue;
        case BC_TROFF:
            exec_lines_trace(trace = 0);
            continue;
        case BC_LET:
            stmt_let(0);
            break;
        case BC_CONST:
            stmt_let(1);
            break;
        case BC_IF:
            stmt_if();
            goto flow;
        case BC_ELIF:
            stmt_elif();
            goto flow;
        case BC_ELSE:
            stmt_else();
            goto flow;
        case BC_ENDIF:
            stmt_endif();
            continue;
        case BC_FOR:
            stmt_for();
            goto flow;
        case BC_NEXT:
            stmt_next();
            goto flow;
        case BC_WHILE:
            stmt_while();
            goto flow;
        case BC_WEND:
            stmt_wend();
            goto flow;
        case BC_REPEAT:
            stmt_repeat();
            continue;
        case BC_UNTIL:
            stmt_until();
            goto flow;
        case BC_GOTO:
            stmt_goto();
            continue;
        case BC_GOSUB:
            stmt_gosub();
            goto flow;
        case BC_RETURN:
            stmt_return();
            goto flow;
        case BC_ONJMP:
            stmt_onjmp();
            goto flow;
        case BC_BIP:
            builtin_procedure(fetch_int());
            break;
        case BC_UDF:
            // A FUNC call as an instruction is valid only when a caller waits for its result.
            if (!call_result_mode) {
                err_internal_syntax(EXEC_MODULE, 10);
                goto flow;
            }
            routine_call(BC_FUNC);
            ++depth;
            goto flow;
        case BC_UDP:
            routine_call(BC_SUB);
            if (call_result_mode) ++depth;
            goto flow;
        case BC_RET:
            // At depth 1 the return belongs to the call this loop was entered for, so its result
            // is kept for routine_take_result. Deeper returns go the ordinary way.
            if (call_result_mode && depth == 1) routine_return_to_caller();
            else routine_return();
            if (call_result_mode && --depth == 0) {
                if (run_state) break;
                return;
            }
            goto flow;
        case BC_EXIT:
            // Leaving a mere block gives 0 from stmt_exit, and the short circuit then keeps depth
            // unchanged.
            if (stmt_exit() && call_result_mode && --depth == 0) {
                if (run_state) break;
                return;
            }
            goto flow;
        case BC_PARAM:
            routine_bind_params();
            break;
        case BC_CRV:
            routine_locals();
            break;
        case BC_EXP:
            exec.pc += 8;
            break;
        case BC_END:
        case BC_STOP:
            stmt_end();
            break;
        case BC_DIM:
            stmt_dim(0);
            break;
        case BC_REDIM:
            stmt_dim(1);
            break;
        case BC_ERASE:
            stmt_erase();
            break;
        case BC_APPEND:
            stmt_append();
            break;
        case BC_INSERT:
            stmt_insert();
            break;
        case BC_DELETE:
            stmt_delete();
            break;
        case BC_READ:
            stmt_read();
            break;
        case BC_DATA:
            stmt_data();
            break;
        case BC_RESTORE:
            stmt_restore();
            break;
        case BC_PRINT:
            stmt_print(0);
            break;
        case BC_FILEPRINT:
            stmt_print(1);
            break;
        case BC_SPRINT:
            stmt_print(3);
            break;
        case BC_INPUT:
            stmt_input(0);
            break;
        case BC_FILEINPUT:
            stmt_input(1);
            break;
        case BC_SINPUT:
            stmt_input(3);
            break;
        case BC_LINEINPUT:
            // Only peeks at the separator and '#', so pc still stands before them when the chosen
            // handler starts.
            if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == '#') exec_hooked_statement(op);
            else stmt_line_input();
            break;
        case BC_COLOR:
            stmt_color();
            break;
        case BC_CHAIN:
            process_chain();
            if (!exec.code) return;  // the new program did not compile
            if (run_state) break;
            // Tracing does not carry over into the new program.
            exec_lines_trace(trace = 0);
            continue;  // the new program starts at its first instruction
        case BC_RUN:
            process_run_exec(1);
            break;
        case BC_EXEC:
            process_run_exec(0);
            break;
        case BC_OPTION:
            stmt_option();
            break;
        case BC_LINE:
        case BC_OPEN:
        case BC_CLOSE:
        case BC_SEEK:
        case BC_WRITE:
        case BC_FILEREAD:
            exec_hooked_statement(op);
            break;
        default:
            exec_bad_code(exec.pc - 1, op);
            break;
        }
    statement_end:
        end_check(trace);
        if (run_state) return;
        continue;
    flow:
        if (run_state) {
            end_check(trace);
            return;
        }
        // A jump mostly lands on command ends and the line marker of the next statement.
        while (exec.pc < exec.code_size && exec.code[exec.pc] == BC_EOC) exec.pc += 1;
        // Taking the marker here makes the new line current before the next poll, so a break there
        // reports the line jumped to.
        if (exec.pc < exec.code_size && exec.code[exec.pc] == BC_TLN) {
            exec.pc += 1;
            line_marker(trace);
        }
    }
}
