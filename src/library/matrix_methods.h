// Linear algebra on row-major n x n blocks of doubles, and the numerical methods on a user function.
#pragma once
#include <cstdint>

// Gauss-Jordan elimination with full pivoting. a (n x n) and b (n) are work copies: on success b
// holds the solution. False when the matrix is singular (no pivot above toler).
bool matrix_lineqn(double* a, double* b, int32_t n, double toler);

// Gaussian elimination without pivoting; a is destroyed, q receives the inverse.
void matrix_inverse(double* a, int32_t n, double* q);

// Sum over all permutations; a branch whose running product is at most toler in magnitude is dropped.
double matrix_determ(const double* a, int32_t n, double toler);

// The user function of ROOT, DERIV and DIFFEQN. It reports errors through run_state, which the
// methods test after every call.
using NumFunction = double (*)(void* context, double x, double y);

struct NumOutcome {
    double result;    // what goes into the result variable
    int32_t errcode;  // 0 found / converged, 1 not
};

inline constexpr int ROOT_MAX_HALVINGS = 200;

NumOutcome num_root(NumFunction f, void* context, double low, double high, int32_t segs, double maxerr);
NumOutcome num_deriv(NumFunction f, void* context, double x, int32_t maxtries, double maxerr);
NumOutcome num_diffeqn(NumFunction f, void* context, double x0, double y0, double xf, int32_t maxseg,
                       double maxerr);
