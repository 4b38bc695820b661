// The source line of every code position: a jump that lands inside a line (on a label that
// stands before statements, back into the line of a loop's head) makes that line current,
// as a line marker would.
#pragma once
#include <cstdint>

#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

void exec_lines_load();             // the line markers of the loaded code, found once
void exec_lines_free();
void exec_lines_trace(int on);      // TRON / TROFF: a jump into a line names it like a marker
int32_t exec_line_at(uint32_t pc);  // the line that holds the code position, 0 before any marker
const char* exec_file_at(uint32_t pc);  // the source file that holds the code position
void exec_line_set(int32_t line);     // another line is current (and traced)
void exec_line_landed(uint32_t pc);   // the general case of exec_line_jumped

// Back in a line left before: RETURN, the end of a routine, a loop's head
inline void exec_line_resume(int32_t line) {
    if (line != run_line) exec_line_set(line);
}

// The line found last: loops jump within one line or back to the same few, again and again.
struct ExecLineRange {
    uint32_t from, to;  // its code range
    int32_t line;
};
extern ExecLineRange exec_line_range;

// One bit per code position below exec_line_starts_end: set where a line's first statement
// begins, right after its marker. The end is 0 while no program is loaded.
extern const uint8_t* exec_line_starts;
extern uint32_t exec_line_starts_end;

// After a jump to a block's partner word (ELIF, ELSE, ENDIF): one that begins its line makes
// that line current; the words of a one-line IF share the line of the IF.
inline void exec_line_branch() {
    const uint32_t pc = exec.pc;
    if (pc < exec_line_starts_end && (exec_line_starts[pc >> 3] >> (pc & 7) & 1))
        exec_line_resume(peek_int(pc - 4));
}

// Whether code at pc runs on inside a line, rather than at a line marker
inline bool exec_inside_line(uint32_t pc) {
    while (pc < exec.code_size && exec.code[pc] == BC_EOC) ++pc;
    return pc < exec.code_size && exec.code[pc] != BC_TLN;
}

// After a jump: the line of the new pc becomes current, unless a line marker comes first.
inline void exec_line_jumped() {
    uint32_t pc = exec.pc;
    while (pc < exec.code_size && exec.code[pc] == BC_EOC) ++pc;
    if (pc >= exec.code_size || exec.code[pc] == BC_TLN) return;
    if (pc >= exec_line_range.from && pc < exec_line_range.to) {
        exec_line_resume(exec_line_range.line);
        return;
    }
    exec_line_landed(pc);
}
