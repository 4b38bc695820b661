/*
 * Measures spread about the mean: the mean deviation needs a second pass once the mean is known,
 * while both variances come from one pass of sums; too few values give 0.
 */
#include <cmath>

#include "library/numeric_math.h"

double stat_mean_deviation(const double* x, int32_t n) {
    if (n <= 0) return 0;
    double sum = 0;
    for (int32_t i = 0; i < n; i++) sum += x[i];
    double mean = sum / n;
    double dev = 0;
    for (int32_t i = 0; i < n; i++) dev += std::fabs(x[i] - mean);
    return dev / n;
}

namespace {

void sums(const double* x, int32_t n, double* sum, double* sum_sq) {
    *sum = 0;
    *sum_sq = 0;
    for (int32_t i = 0; i < n; i++) {
        *sum += x[i];
        *sum_sq += x[i] * x[i];
    }
}

}  // namespace

double stat_spread_sample(const double* x, int32_t n) {
    if (n <= 1) return 0;
    double s, sq;
    sums(x, n, &s, &sq);
    // As a double, dn * (dn - 1) cannot overflow int32_t. For 1, 2, 3 the result is 14 / 2 - 36 /
    // 6 = 1.
    double dn = n;
    return sq / (dn - 1) - s * s / (dn * (dn - 1));
}

double stat_spread_population(const double* x, int32_t n) {
    if (n <= 0) return 0;
    double s, sq;
    sums(x, n, &s, &sq);
    double dn = n;
    return sq / dn - s * s / (dn * dn);
}
