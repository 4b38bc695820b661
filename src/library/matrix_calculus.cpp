#include <cmath>

#include "library/matrix_methods.h"
#include "runtime/errors.h"

namespace {

// Halves [a, b] until f(mid) is below maxerr; fa is f(a).
NumOutcome bisect(NumFunction f, void* context, double a, double b, double fa, double maxerr) {
    NumOutcome out{0.0, 1};
    for (int halving = 0; halving < ROOT_MAX_HALVINGS; halving++) {
        double mid = (a + b) / 2;
        double fm = f(context, mid, 0);
        if (run_state != 0) return out;
        // Only a root found is a result: after the last halving the variable keeps its 0.
        if (std::fabs(fm) < maxerr) return {mid, 0};
        if (fm * fa > 0) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    return out;
}

}  // namespace

NumOutcome num_root(NumFunction f, void* context, double low, double high, int32_t segs, double maxerr) {
    NumOutcome out{0.0, 1};
    double fl = f(context, low, 0);
    if (run_state != 0) return out;
    double fh = f(context, high, 0);
    if (run_state != 0) return out;
    if (std::fabs(fl) < maxerr) return {low, 0};
    if (std::fabs(fh) < maxerr) return {high, 0};
    if (fl * fh < 0) return bisect(f, context, low, high, fl, maxerr);
    // Scan for a sign change on ever finer grids, trying only the points not tried before.
    for (int64_t n = 2; n == 2 || n <= segs; n *= 2) {
        for (int64_t m = 1; m < n; m += 2) {
            double x = low + (high - low) * static_cast<double>(m) / static_cast<double>(n);
            double fx = f(context, x, 0);
            if (run_state != 0) return out;
            if (fx * fl < 0) return bisect(f, context, low, x, fl, maxerr);
        }
    }
    return out;
}

NumOutcome num_deriv(NumFunction f, void* context, double x, int32_t maxtries, double maxerr) {
    NumOutcome out{0.0, 1};
    double h = 0.01, previous = 0;
    for (int32_t tries = 1;; tries++) {
        double f0 = f(context, x, 0);
        if (run_state != 0) return out;
        double f1 = f(context, x + h, 0);
        if (run_state != 0) return out;
        double f2 = f(context, x + 2 * h, 0);
        if (run_state != 0) return out;
        double d = (-3 * f0 + 4 * f1 - f2) * 0.5 / h;
        double rel = d == 0 ? 0 : std::fabs((d - previous) / d);
        out.result = d;
        if (tries >= maxtries) return out;
        if (rel < maxerr) {
            out.errcode = 0;
            return out;
        }
        // Once h has underflowed to 0 every further try gives the same non-number: the
        // outcome of the remaining tries is known, so a huge maxtries cannot hold the run.
        if (h == 0) return out;
        h /= 2;
        previous = d;
    }
}

NumOutcome num_diffeqn(NumFunction f, void* context, double x0, double y0, double xf, int32_t maxseg,
                       double maxerr) {
    NumOutcome out{0.0, 1};
    double previous = 0;
    for (int64_t n = 1;; n *= 2) {
        double h = (xf - x0) / static_cast<double>(n);
        double yf = y0;
        for (int64_t i = 1; i <= n; i++) {
            double x = x0 + h * static_cast<double>(i - 1);
            double y = yf;
            double k1 = f(context, x, y);
            if (run_state != 0) return out;
            double k2 = f(context, x + h / 2, y + h / 2 * k1);
            if (run_state != 0) return out;
            double k3 = f(context, x + h / 2, y + h / 2 * k2);
            if (run_state != 0) return out;
            double k4 = f(context, x + h, y + h * k3);
            if (run_state != 0) return out;
            yf = y + h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
        }
        out.result = yf;
        double rel = n == 1 ? maxerr : (yf == 0 ? 0 : std::fabs((yf - previous) / yf));
        if (n > maxseg) return out;
        if (rel < maxerr || h == 0) {
            out.errcode = 0;
            return out;
        }
        previous = yf;
    }
}
