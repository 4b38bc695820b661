/*
 * Solves linear systems, inverts matrices and computes determinants on row-major blocks, with
 * element (r, c) at r * n + c. The solver and the inversion overwrite the matrix they get, while
 * the determinant leaves its input intact. Size and tolerance choose the determinant's route: a
 * recursive sum over column choices, whose levels share one PermutationSum, or elimination on a
 * copy.
 */
#include "library/matrix_methods.h"

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/errors.h"

namespace {

struct PermutationSum {
    const double* a;
    int32_t n;
    double toler;
    std::vector<char> used;  // columns taken by the rows above
    double sum;
};

// Each level picks a free column for its row and multiplies that element into product. Used
// columns to the right of the pick are the inversions it adds, and an odd total makes the term
// negative. For n = 2, column 1 and then column 0 gives one inversion, so a[1] * a[2] is
// subtracted.
void permute_rows(PermutationSum& s, int32_t row, double product, int32_t inversions) {
    if (row == s.n) {
        s.sum += (inversions & 1) ? -product : product;
        return;
    }
    // The sum takes factorial time: a break must still be able to stop it.
    if (std::fabs(product) <= s.toler || run_state != 0) return;
    for (int32_t col = s.n - 1; col >= 0; col--) {
        if (s.used[col]) continue;
        int32_t right = 0;
        for (int32_t k = col + 1; k < s.n; k++) right += s.used[k];
        s.used[col] = 1;
        permute_rows(s, row + 1, product * s.a[row * s.n + col], inversions + right);
        s.used[col] = 0;
    }
}

// Elimination with partial pivoting, for matrices too large for the permutation sum.
double determ_by_elimination(const double* a, int32_t n) {
    std::vector<double> m(a, a + static_cast<size_t>(n) * n);
    double det = 1;
    for (int32_t j = 0; j < n; j++) {
        int32_t pivot = j;
        for (int32_t r = j + 1; r < n; r++)
            if (std::fabs(m[r * n + j]) > std::fabs(m[pivot * n + j])) pivot = r;
        if (m[pivot * n + j] == 0) return 0;
        if (pivot != j) {
            for (int32_t c = 0; c < n; c++) std::swap(m[j * n + c], m[pivot * n + c]);
            det = -det;
        }
        double p = m[j * n + j];
        det *= p;
        for (int32_t r = j + 1; r < n; r++) {
            double x = m[r * n + j] / p;
            for (int32_t c = j; c < n; c++) m[r * n + c] -= x * m[j * n + c];
        }
    }
    return det;
}

// At 8 rows there are already up to 40320 full products. Larger matrices switch to elimination
// only when toler is 0, since elimination has no running products to cut off.
inline constexpr int32_t DETERM_PERMUTATION_MAX = 8;

}  // namespace

// Only rows are exchanged, so b[i] ends up as unknown i with no reordering. With rows (0 2) and (4
// 0) and b = (6 8), the pivot 4 moves to row 0, b becomes (8 6), and the solution is (2 3).
bool matrix_lineqn(double* a, double* b, int32_t n, double toler) {
    std::vector<int32_t> count(n, 0), rows(n), cols(n);
    for (int32_t i = 0; i < n; i++) {
        double big = 0;
        int32_t irow = 0, icol = 0;
        for (int32_t j = 0; j < n; j++) {
            if (count[j] == 1) continue;
            for (int32_t k = 0; k < n; k++) {
                if (count[k] == 0) {
                    if (std::fabs(a[j * n + k]) >= big) {
                        big = std::fabs(a[j * n + k]);
                        irow = j;
                        icol = k;
                    }
                } else if (count[k] > 1) {
                    return false;
                }
            }
        }
        count[icol]++;
        if (irow != icol) {
            for (int32_t l = 0; l < n; l++) std::swap(a[irow * n + l], a[icol * n + l]);
            std::swap(b[irow], b[icol]);
        }
        rows[i] = irow;
        cols[i] = icol;
        double pivot = a[icol * n + icol];
        // NaN fails every comparison: it is no usable pivot either.
        if (!(std::fabs(pivot) > toler)) return false;
        double inverse = 1.0 / pivot;
        // Putting 1 here, and 0 in the rest of the pivot column below, lets the inverse build up
        // in place of the matrix.
        a[icol * n + icol] = 1;
        for (int32_t l = 0; l < n; l++) a[icol * n + l] *= inverse;
        b[icol] *= inverse;
        for (int32_t r = 0; r < n; r++) {
            if (r == icol) continue;
            double factor = a[r * n + icol];
            a[r * n + icol] = 0;
            for (int32_t l = 0; l < n; l++) a[r * n + l] -= a[icol * n + l] * factor;
            b[r] -= b[icol] * factor;
        }
    }
    // Replays the row exchanges as column exchanges, last one first, to put the inverse in a in
    // order; b needs none of this.
    for (int32_t l = n - 1; l >= 0; l--) {
        if (rows[l] == cols[l]) continue;
        for (int32_t k = 0; k < n; k++) std::swap(a[k * n + rows[l]], a[k * n + cols[l]]);
    }
    return true;
}

void matrix_inverse(double* a, int32_t n, double* q) {
    std::vector<double> id(static_cast<size_t>(n) * n, 0.0);
    for (int32_t k = 0; k < n; k++) id[k * n + k] = 1;
    for (int32_t j = 0; j + 1 < n; j++) {
        for (int32_t k = j + 1; k < n; k++) {
            double x = a[k * n + j] / a[j * n + j];
            for (int32_t l = j + 1; l < n; l++) a[k * n + l] -= x * a[j * n + l];
            for (int32_t l = 0; l < n; l++) id[k * n + l] -= x * id[j * n + l];
        }
    }
    // Back substitution solves q column by column from the bottom row up, because row c uses the
    // rows of q below it.
    for (int32_t j = 0; j < n; j++) {
        for (int32_t c = n - 1; c >= 0; c--) {
            double sum = id[c * n + j];
            for (int32_t k = c + 1; k < n; k++) sum -= q[k * n + j] * a[c * n + k];
            q[c * n + j] = sum / a[c * n + c];
        }
    }
}

double matrix_determ(const double* a, int32_t n, double toler) {
    if (n > DETERM_PERMUTATION_MAX && toler == 0) return determ_by_elimination(a, n);
    PermutationSum s{a, n, toler, std::vector<char>(n, 0), 0.0};
    permute_rows(s, 0, 1.0, 0);
    return s.sum;
}
