// The operators of the evaluator for the cases off its fast paths (strings, arrays, errors),
// and the matrix helpers behind the array operators.
#pragma once
#include <cstdint>

#include "runtime/variant.h"

// Each combines the left operand l with the register r into r.
void op_add(Variant* l, Variant* r, uint8_t sub);
void op_mul(Variant* l, Variant* r, uint8_t sub);
void op_mul_numbers(double a, double b, Variant* r, uint8_t sub);
void op_log(Variant* l, Variant* r, uint8_t sub);
int32_t op_log_ints(int32_t a, int32_t b, uint8_t sub);
void op_cmp(Variant* l, Variant* r, uint8_t sub);
// The result of a comparison operator from the order k of its operands (negative, 0,
// positive); sub is the operator's character (12 "<=", 11 ">=", 14 "<>").
inline int op_cmp_result(int k, uint8_t sub) {
    switch (sub) {
    case '=': return k == 0;
    case '<': return k < 0;
    case '>': return k > 0;
    case 12: return k <= 0;
    case 11: return k >= 0;
    case 14: return k != 0;
    default: return 0;
    }
}
void op_unary(Variant* r, uint8_t sub);

// Matrices: a table of reals in row-major order, from tmp_alloc.
bool matrix_load(const Variant* v, int32_t* rows, int32_t* cols, double** table);
void matrix_store(Variant* v, const double* table, int32_t rows, int32_t cols);
void matrix_scale(Variant* v, double x);
void matrix_negate(Variant* v);
void matrix_add(const Variant* a, Variant* b_result, int subtract);
void matrix_multiply(const Variant* a, Variant* b_result);
