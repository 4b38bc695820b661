// The source line of every code position: a jump that lands inside a line (on a label that
// stands before statements, back into the line of a loop's head) makes that line current,
// as a line marker would.
#pragma once
#include <cstdint>

void exec_lines_load();             // the line markers of the loaded code, found once
void exec_lines_free();
void exec_lines_trace(int on);
const char* exec_file_at(uint32_t pc);  // the source file that holds the code position      // TRON / TROFF: a jump into a line names it like a marker
int32_t exec_line_at(uint32_t pc);  // the line that holds the code position, 0 before any marker
// After a jump: the line of the new pc becomes current, unless a line marker comes first.
void exec_line_jumped();
void exec_line_resume(int32_t line);  // back in a caller's line (RETURN, the end of a routine)
