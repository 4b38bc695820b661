// Process-wide options and results, and the run-cycle steps only the front end can take.
#pragma once
#include <cstdint>

// Set by the command line and OPTION PREDEF, read by every layer.
struct ProcessState {
    uint8_t want_graphics;      // 0, or 2 after -g
    uint8_t quiet_mode;         // 1 after -q or OPTION PREDEF QUITE
    int32_t listing_requested;  // count of -s
    char program_args[1024];    // program parameters joined with single spaces (COMMAND)
    int32_t exit_value;         // value given to END/STOP
    char stdin_copy[1024];      // private copy of a program read from standard input, or ""
};
extern ProcessState process_state;
void process_reset();
// The name shown for a source file in messages: the private copy of standard input is shown as
// "vornrun.tmp", every other path as itself.
const char* process_display_name(const char* path);

// CHAIN, RUN/EXEC and the break report replace or leave the program, which is the front end's
// business; it registers them at start-up. Until then CHAIN, RUN and EXEC are unsupported and
// a break is only marked as reported.
struct RunCycleHooks {
    void (*chain)();             // CHAIN file: the operand is read from the byte-code
    void (*run_exec)(int wait);  // RUN command (wait 1) or EXEC command (wait 0)
    int (*report_break)();       // prints the BREAK line once; nonzero when already stopping
};
void process_register_run_cycle(const RunCycleHooks& hooks);
void process_chain();
void process_run_exec(int wait);
int process_report_break();
