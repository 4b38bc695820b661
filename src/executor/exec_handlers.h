// Statement handlers called by the executor loop; each reads its own operands at pc.
#pragma once
#include <cstdint>

struct Variant;

// Core statements
void stmt_let(int is_const);
void stmt_end();
void stmt_option();
// Blocks and jumps
void stmt_if();
void stmt_elif();
void stmt_else();
void stmt_endif();
void stmt_for();
void stmt_next();
void stmt_while();
void stmt_wend();
void stmt_repeat();
void stmt_until();
void stmt_goto();
void stmt_gosub();
void stmt_return();
void stmt_onjmp();
int stmt_exit();  // 1 when it left a user routine
// Arrays
void stmt_dim(int redim);
void stmt_erase();
void stmt_append();
void stmt_insert();
void stmt_delete();
// DATA
void stmt_read();
void stmt_data();
void stmt_restore();
// User routines
void routine_call(uint8_t kind);
void routine_bind_params();
void routine_locals();
void routine_return();
// The END of the FUNC the evaluator called, its result kept for routine_take_result instead
// of a BC_RET node: nothing can look at the stack between the return and the evaluator.
void routine_return_to_caller();
Variant* routine_take_result();  // null when the last return left no result for the caller
// Console
void stmt_print(int kind);
void stmt_input(int kind);
void stmt_line_input();
void stmt_color();
// Built-in procedures
void builtin_procedure(int32_t code);
void stack_dump();
