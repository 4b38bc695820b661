/*
 * Holds the process-wide options and a replaceable table of run-cycle steps, through which the
 * chain, run/exec and break calls are forwarded.
 */
#include "runtime/process.h"

#include <cstring>

#include "runtime/errors.h"

ProcessState process_state = {};

namespace {
void chain_unsupported() { err_unsupported(); }
void run_exec_unsupported(int) { err_unsupported(); }

int break_mark_reported() {
    int was_stopping = run_state != 0;
    // The old state is read first, since this assignment would make every break look like a
    // repeated one.
    run_state = RS_BREAK_REPORTED;
    return was_stopping;
}

RunCycleHooks run_cycle = {chain_unsupported, run_exec_unsupported, break_mark_reported};
}  // namespace

void process_reset() { process_state = ProcessState{}; }

const char* process_display_name(const char* path) {
    // An empty copy means there is none; without that test an empty path would match it.
    const char* copy = process_state.stdin_copy;
    if (copy[0] && path && strcmp(path, copy) == 0) return "vornrun.tmp";
    return path;
}

void process_register_run_cycle(const RunCycleHooks& hooks) { run_cycle = hooks; }

void process_chain() { run_cycle.chain(); }
void process_run_exec(int wait) { run_cycle.run_exec(wait); }
int process_report_break() { return run_cycle.report_break(); }
