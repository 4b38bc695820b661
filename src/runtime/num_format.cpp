// Writing numbers as text, and the rounding helpers.
// A NaN is written "NAN" whatever its sign.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/numconv.h"

char* l2s(int32_t value, char* buffer) {
    if (!buffer) error_fatal("l2s(..,null)");
    snprintf(buffer, 12, "%ld", static_cast<long>(value));
    return buffer;
}

double num_fint(double x) { return trunc(x); }

double num_frac(double x) {
    double a = fabs(x);
    return fabs(a - num_fint(a));
}

double num_round(double x, int d) {
    double f = floor(pow(10.0, d));
    if (x >= 0) return floor(x * f + 0.5) / f;
    return -floor(-x * f + 0.5) / f;
}

void real_format(double x, char* buffer, double low, double high) {
    char* out = buffer;
    if (std::isnan(x)) {
        strcpy(buffer, "NAN");
        return;
    }
    // Scaling in extended precision keeps 1e-9 from turning into 9.99999999E-10.
    long double a = fabsl(x);
    if (a == 0) {
        strcpy(buffer, "0");
        return;
    }
    if (x < 0) *out++ = '-';
    if (a >= 1e308L) {
        strcpy(out, "INF");
        return;
    }
    if (a <= 1e-307L) {
        strcpy(out, "0");
        return;
    }
    // Beyond 1e17 the integer part would not fit the 64-byte buffer.
    if (high > 1e17) high = 1e17;
    long e = 0;
    if (a < low) {
        while (a < 1 && e > -307) {
            a *= 10;
            --e;
        }
    } else if (a > high) {
        while (a >= 10 && e <= 307) {
            a /= 10;
            ++e;
        }
    }
    double scaled = static_cast<double>(a);
    double i = num_fint(scaled);
    long long f = llround(num_round(num_frac(scaled), 9) * 1e9);
    if (f >= 1000000000LL) {
        f = 0;
        i += 1;
        // The exponent form keeps one digit before the point; the general form only moves
        // the point once the integer part reaches the upper limit.
        if (i >= (high > 1 ? high : 10)) {
            i = num_fint(i / 10);
            ++e;
        }
    } else if (e != 0 && i >= 10) {
        // A scaled value just below 10 in extended precision is 10 as a double: one digit
        // before the point, as a carry of the fraction would give.
        i = 1;
        ++e;
    }
    out += sprintf(out, "%lld", static_cast<long long>(i));
    if (f > 0) {
        char frac[16];
        snprintf(frac, sizeof frac, "%09lld", f);
        int n = 9;
        while (n > 1 && frac[n - 1] == '0') --n;
        frac[n] = 0;
        out += sprintf(out, ".%s", frac);
    }
    if (e != 0) sprintf(out, "E%s%ld", e > 0 ? "+" : "", e);
}

void real_to_text(double x, char* buffer) { real_format(x, buffer, 1e-8, 1e9); }

void real_to_text_exp(double x, char* buffer) {
    real_format(x, buffer, 1, 1);
    if (!strchr(buffer, 'E')) strcat(buffer, "E+0");
}
