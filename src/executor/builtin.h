// Built-in functions and procedures: one handler table each, indexed by code, filled by the
// registration function of every library file (listed in builtin_registry.h).
#pragma once
#include <cstdint>

#include "runtime/variant.h"

inline constexpr int32_t BIF_FIRST = 512, BIF_LAST = 636;
inline constexpr int32_t BIP_FIRST = 256, BIP_LAST = 312;

// A function handler gets its code, the evaluated argument (forms with one expression in
// parentheses; the real or integer 0 for the forms that pass one; null when the handler reads
// its own argument list from pc) and the result, preset to the type its group gives.
using BuiltinFunction = void (*)(int32_t code, Variant* arg, Variant* result);
// A procedure handler reads its arguments from pc (after the procedure code).
using BuiltinProcedure = void (*)(int32_t code);

void builtin_add_function(int32_t code, BuiltinFunction handler);
void builtin_add_procedure(int32_t code, BuiltinProcedure handler);
// Statements whose handlers live in other subsystems (files, graphics LINE): code -> handler.
using StatementHandler = void (*)();
void exec_add_statement(uint8_t code, StatementHandler handler);
void exec_hooked_statement(uint8_t code);  // runs the handler, or reports an unknown code
// The matcher of the LIKE operator, which the library provides: 1 when text passes pattern.
using TextMatcher = int (*)(const char* pattern, const char* text);
void builtin_set_like_matcher(TextMatcher matcher);
TextMatcher builtin_like_matcher();  // null until the library has registered it

void builtin_register_all();  // runs every registrar once

// The evaluator's entry: pc is after the function code.
void builtin_call_function(int32_t code, Variant* result);
