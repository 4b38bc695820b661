/*
 * Checks the matrix routines and the numerical methods against results worked out by hand or known
 * in closed form. Matrices are flat arrays in row order, and matrix_lineqn works in place: the
 * solution replaces b and the inverse replaces a. The numerical methods call a C-style function
 * with a context pointer, x and y, and report an errcode, 0 for success, next to a result. One
 * test changes the global run_state, which the methods consult to stop early, and puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library/matrix_methods.h"
#include "runtime/errors.h"

namespace {

TEST(Lineqn, SolvesWithFullPivoting) {
    std::vector<double> a = {5, -2, 3, -2, 7, 5, 3, 5, 6};
    std::vector<double> b = {-2, 7, 9};
    ASSERT_TRUE(matrix_lineqn(a.data(), b.data(), 3, 0));
    EXPECT_NEAR(b[0], 2, 1e-12);
    EXPECT_NEAR(b[1], 3, 1e-12);
    EXPECT_NEAR(b[2], -2, 1e-12);
}

TEST(Lineqn, ZeroOnTheDiagonalNeedsAPivotSwap) {
    std::vector<double> a = {0, 1, 1, 0};
    std::vector<double> b = {3, 4};
    ASSERT_TRUE(matrix_lineqn(a.data(), b.data(), 2, 0));
    EXPECT_DOUBLE_EQ(b[0], 4);
    EXPECT_DOUBLE_EQ(b[1], 3);
}

// Pivots have to be judged by magnitude: compared with their sign, -1 would not exceed a toler of
// 0 and this solvable system would be refused.
TEST(Lineqn, NegativePivots) {
    std::vector<double> a = {-1, 0, 0, -1};
    std::vector<double> b = {1, 1};
    ASSERT_TRUE(matrix_lineqn(a.data(), b.data(), 2, 0));
    EXPECT_DOUBLE_EQ(b[0], -1);
    EXPECT_DOUBLE_EQ(b[1], -1);
}

TEST(Lineqn, SingularAndTolerance) {
    // The second row is twice the first. With 4 as pivot the remaining element is 1 - 2 * 2 / 4 =
    // 0, which does not exceed toler.
    std::vector<double> a = {1, 2, 2, 4};
    std::vector<double> b = {1, 2};
    EXPECT_FALSE(matrix_lineqn(a.data(), b.data(), 2, 0));
    std::vector<double> c = {2, 0, 0, 0.5};
    std::vector<double> d = {1, 1};
    EXPECT_FALSE(matrix_lineqn(c.data(), d.data(), 2, 0.5));  // a pivot equal to toler is refused
    // Both arrays are filled again because matrix_lineqn works in place, and the refused call may
    // already have changed them.
    c = {2, 0, 0, 0.5};
    d = {1, 1};
    EXPECT_TRUE(matrix_lineqn(c.data(), d.data(), 2, 0.49));
    EXPECT_DOUBLE_EQ(d[1], 2);
}

TEST(Lineqn, LeavesTheInverseInA) {
    std::vector<double> a = {4, 7, 2, 6};
    std::vector<double> b = {1, 1};
    ASSERT_TRUE(matrix_lineqn(a.data(), b.data(), 2, 0));
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is {6, -7, -2, 4} divided by 10.
    const double inverse[] = {0.6, -0.7, -0.2, 0.4};
    for (int k = 0; k < 4; k++) EXPECT_NEAR(a[k], inverse[k], 1e-12) << k;
}

TEST(Inverse, DiagonalAndFull) {
    std::vector<double> a = {2, 0, 0, 4}, q(4);
    matrix_inverse(a.data(), 2, q.data());
    // Exact comparison works here because 1/2 and 1/4 have exact binary forms; the full matrix
    // below needs a margin.
    EXPECT_EQ(q, (std::vector<double>{0.5, 0, 0, 0.25}));
    std::vector<double> m = {2, 1, 1, 1, 3, 2, 1, 0, 0}, mq(9);
    matrix_inverse(m.data(), 3, mq.data());
    const double expected[] = {0, 0, 1, -2, 1, 3, 3, -1, -5};
    for (int k = 0; k < 9; k++) EXPECT_NEAR(mq[k], expected[k], 1e-12) << k;
}

// matrix_inverse does not swap rows, so this invertible matrix, which matrix_lineqn solves, leaves
// at least one infinity or NaN in q. A caller has to look at the values to notice.
TEST(Inverse, ZeroPivotGivesNonFiniteValues) {
    std::vector<double> a = {0, 1, 1, 0}, q(4);
    matrix_inverse(a.data(), 2, q.data());
    EXPECT_FALSE(std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]));
}

TEST(Determ, PermutationSum) {
    const double two[] = {1, 2, 3, 4};
    EXPECT_DOUBLE_EQ(matrix_determ(two, 2, 0), -2);
    const double diagonal[] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    EXPECT_DOUBLE_EQ(matrix_determ(diagonal, 3, 0), 24);
    const double full[] = {6, 1, 1, 4, -2, 5, 2, 8, 7};
    EXPECT_DOUBLE_EQ(matrix_determ(full, 3, 0), -306);
    const double swapped[] = {0, 1, 1, 0};
    EXPECT_DOUBLE_EQ(matrix_determ(swapped, 2, 0), -1);
}

TEST(Determ, ToleranceDropsSmallBranches) {
    const double two[] = {1, 2, 3, 4};
    // The product starts at 1 and is compared with toler before a row's factor is multiplied in.
    // With toler 1 the sum ends before it begins, so even the term 2 * 3 is missing.
    EXPECT_DOUBLE_EQ(matrix_determ(two, 2, 1), 0);  // the first row's running product is 1
    const double m[] = {0.5, 10, 10, 3};
    // The branch starting with 0.5 is dropped before its second factor: only -10 * 10 stays.
    EXPECT_DOUBLE_EQ(matrix_determ(m, 2, 0.5), -100);
    EXPECT_DOUBLE_EQ(matrix_determ(m, 2, 0), 1.5 - 100);
}

// With toler 0 large matrices take a faster route, as summing 20! permutations would never finish.
// The tiny nonzero toler asks for the sum instead; since the entries are integers, it drops
// nothing but products that are already 0.
TEST(Determ, LargeMatricesAgreeWithThePermutationSum) {
    const int n = 9;
    std::vector<double> a(n * n);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) a[r * n + c] = (r == c) ? n + 1 : ((r * 7 + c * 3) % 5) - 2;
    double by_elimination = matrix_determ(a.data(), n, 0);
    double by_permutation = matrix_determ(a.data(), n, 1e-300);
    EXPECT_NEAR(by_elimination, by_permutation, std::fabs(by_permutation) * 1e-9);
    std::vector<double> big(20 * 20, 0.0);
    for (int k = 0; k < 20; k++) big[k * 20 + k] = 2;
    // The determinant of 2 on a diagonal of 20 is 2 to the 20th, 1048576.
    EXPECT_DOUBLE_EQ(matrix_determ(big.data(), 20, 0), 1048576);
}

double square_minus_two(void*, double x, double) { return x * x - 2; }
double cube(void*, double x, double) { return x * x * x; }
double growth(void*, double, double y) { return y; }
// Jumps from -1 to 1 at x = 1 without coming near 0, so bisection closes in on a sign change but
// never meets an error limit of 0.5.
double never_small(void*, double x, double) { return x < 1 ? -1 : 1; }

// Counts its calls through the context pointer and raises the error state on the third, as a user
// function failing in mid-calculation would.
double failing(void* calls, double, double) {
    if (++*static_cast<int*>(calls) == 3) run_state = RS_ERROR;
    return 1;
}

TEST(NumericalMethods, Root) {
    NumOutcome r = num_root(square_minus_two, nullptr, 0, 2, 10, 1e-6);
    EXPECT_EQ(r.errcode, 0);
    EXPECT_NEAR(r.result, std::sqrt(2.0), 1e-6);
    // x * x - 2 is 2 at one end and 7 at the other, with no root between, so the scan finds no
    // sign change.
    EXPECT_EQ(num_root(square_minus_two, nullptr, 2, 3, 4, 1e-6).errcode, 1);
    // Same signs at both ends: the scan finds the change inside.
    r = num_root([](void*, double x, double) { return (x - 1) * (x - 3); }, nullptr, 0, 4, 4, 1e-9);
    EXPECT_EQ(r.errcode, 0);
    EXPECT_NEAR(r.result, 1, 1e-9);
    // At this end the function is about 4e-16, just above 0, so there is no sign change up to 3.
    // The end point itself has to be tested against the error limit.
    r = num_root(square_minus_two, nullptr, 1.4142135623730951, 3, 4, 1e-6);
    EXPECT_EQ(r.errcode, 0);
    EXPECT_DOUBLE_EQ(r.result, 1.4142135623730951);  // an end point that is already a root
}

TEST(NumericalMethods, RootBisectionIsBounded) {
    NumOutcome r = num_root(never_small, nullptr, 0, 2, 4, 0.5);
    EXPECT_EQ(r.errcode, 1);
    EXPECT_EQ(r.result, 0);  // no root found: the result keeps its 0
}

TEST(NumericalMethods, DerivAndDiffeqn) {
    NumOutcome d = num_deriv(cube, nullptr, 1, 20, 1e-6);
    EXPECT_EQ(d.errcode, 0);
    EXPECT_NEAR(d.result, 3, 1e-5);
    // A single try leaves no room to converge, so the error code is set although the cube is
    // smooth.
    EXPECT_EQ(num_deriv(cube, nullptr, 1, 1, 1e-6).errcode, 1);
    NumOutcome y = num_diffeqn(growth, nullptr, 0, 1, 1, 64, 1e-6);
    EXPECT_EQ(y.errcode, 0);
    EXPECT_NEAR(y.result, std::exp(1.0), 1e-6);
    // Running out of segments sets errcode but still hands back the last estimate, which is
    // already close to e.
    NumOutcome few = num_diffeqn(growth, nullptr, 0, 1, 1, 2, 1e-12);
    EXPECT_EQ(few.errcode, 1);
    EXPECT_NEAR(few.result, 2.7182, 1e-3);
    // Start and end x are both 1, so there is nothing to integrate and the call succeeds at once.
    EXPECT_EQ(num_diffeqn(growth, nullptr, 1, 5, 1, 4, 1e-6).errcode, 0);  // h = 0
}

// With maxerr 0 DERIV never converges; once the step has underflowed to 0 every further try
// gives a NaN, so the outcome of a huge maxtries is known after about a thousand tries.
TEST(NumericalMethods, DerivWithoutConvergenceEndsWithTheStep) {
    int calls = 0;
    // The count goes through the context pointer, which leaves the lambda without captures so that
    // it can serve as a plain function.
    auto counted_identity = [](void* n, double x, double) {
        ++*static_cast<int*>(n);
        return x;
    };
    NumOutcome d = num_deriv(counted_identity, &calls, 1, 2000000000, 0);
    EXPECT_EQ(d.errcode, 1);
    EXPECT_TRUE(std::isnan(d.result));
    EXPECT_LT(calls, 3 * 2000);
}

TEST(NumericalMethods, AnErrorInTheFunctionStops) {
    int calls = 0;
    int32_t saved = run_state;
    // The methods stop when run_state shows an error, so it has to start as running. The restore
    // at the end keeps the error from reaching later tests.
    run_state = RS_RUNNING;
    NumOutcome r = num_diffeqn(failing, &calls, 0, 1, 1, 1000, 0);
    EXPECT_EQ(r.errcode, 1);
    EXPECT_EQ(calls, 3);
    run_state = saved;
}

}  // namespace
