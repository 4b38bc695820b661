/*
 * The arithmetic behind the numeric built-ins, kept free of interpreter state: values come in as
 * plain doubles, and failure is a false return that the caller turns into an error. One-argument
 * functions are found by code in a table, while rounding and colour packing are called directly.
 */
#include <cmath>

#include "compiler/keywords.h"
#include "library/numeric_math.h"
#include "runtime/numconv.h"

namespace {

inline constexpr double NUM_PI = 3.141592653589793;

double fn_deg(double x) { return x * 180 / NUM_PI; }
double fn_rad(double x) { return x * NUM_PI / 180; }
double fn_self(double x) { return x; }
double fn_abs(double x) { return std::fabs(x); }
double fn_floor(double x) { return std::floor(x); }
double fn_ceil(double x) { return std::ceil(x); }

struct RealFunction {
    int32_t code;
    double (*apply)(double);
};

// One row per function code; the handler looks the code up here.
const RealFunction real_functions[] = {
    {BC_F_COS, [](double x) { return std::cos(x); }},
    {BC_F_SIN, [](double x) { return std::sin(x); }},
    {BC_F_TAN, [](double x) { return std::tan(x); }},
    {BC_F_COSH, [](double x) { return std::cosh(x); }},
    {BC_F_SINH, [](double x) { return std::sinh(x); }},
    {BC_F_TANH, [](double x) { return std::tanh(x); }},
    {BC_F_ACOS, [](double x) { return std::acos(x); }},
    {BC_F_ASIN, [](double x) { return std::asin(x); }},
    {BC_F_ATAN, [](double x) { return std::atan(x); }},
    {BC_F_ACOSH, [](double x) { return std::acosh(x); }},
    {BC_F_ASINH, [](double x) { return std::asinh(x); }},
    {BC_F_ATANH, [](double x) { return std::atanh(x); }},
    {BC_F_SQR, [](double x) { return std::sqrt(x); }},
    {BC_F_ABS, fn_abs},
    {BC_F_EXP, [](double x) { return std::exp(x); }},
    {BC_F_LOG, [](double x) { return std::log(x); }},
    {BC_F_LOG10, [](double x) { return std::log10(x); }},
    {BC_F_FIX, num_fix},
    {BC_F_INT, num_int},
    {BC_F_CDBL, fn_self},
    {BC_F_DEG, fn_deg},
    {BC_F_RAD, fn_rad},
    {BC_F_FLOOR, fn_floor},
    {BC_F_CEIL, fn_ceil},
    {BC_F_FRAC, num_frac_signed},
};

}  // namespace

// On an unknown code it returns false and leaves *result unset. There is no domain check, so the
// square root of -1 comes back as NaN with a true return.
bool num_real_function(int32_t code, double x, double* result) {
    for (const RealFunction& f : real_functions) {
        if (f.code == code) {
            *result = f.apply(x);
            return true;
        }
    }
    return false;
}

// Rounds away from zero: 2.1 gives 3 and -2.1 gives -3.
double num_fix(double x) { return x >= 0 ? std::ceil(x) : -std::ceil(-x); }

// Cuts toward zero by flooring the magnitude: -2.7 gives -2, not -3.
double num_int(double x) { return x >= 0 ? std::floor(x) : -std::floor(-x); }

// Keeps the sign of x, matching num_int: -2.7 gives about -0.7.
double num_frac_signed(double x) { return x >= 0 ? x - std::floor(x) : x + std::floor(-x); }

double num_round_digits(double x, int32_t decimals) {
    double f = std::pow(10.0, decimals);
    // More decimals than the value can scale to keep it as it is; a power of ten too large to
    // hold rounds everything to 0.
    if (!std::isfinite(x * f)) return x;
    if (f == 0) return 0;
    if (decimals >= 0) return num_round(x, decimals);
    // Negative decimals round to tens, hundreds and so on, with halves going away from zero: 1250
    // with -2 scales to 12.5, becomes 13 and returns as 1300.
    return x >= 0 ? std::floor(x * f + 0.5) / f : -std::floor(-x * f + 0.5) / f;
}

namespace {

// NaN fails both comparisons and so counts as out of range.
bool within(double c, double high) { return c >= 0 && c <= high; }

// The packed colour is negated: 255, 128, 0 packs to 16744448 and returns -16744448. Black stays
// 0.
int32_t pack_colour(int32_t r, int32_t g, int32_t b) { return -((r << 16) | (g << 8) | b); }

// Rounds to the nearest step, so 0.5 gives 128.
int32_t unit_component(double c) {
    double scaled = std::floor(c * 255 + 0.5);
    return static_cast<int32_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
}

}  // namespace

bool num_rgb(double r, double g, double b, int32_t* colour) {
    // Components are checked before the cast, which then drops any fraction: 127.9 becomes 127.
    if (!within(r, 255) || !within(g, 255) || !within(b, 255)) return false;
    *colour = pack_colour(static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b));
    return true;
}

bool num_rgbf(double r, double g, double b, int32_t* colour) {
    if (!within(r, 1) || !within(g, 1) || !within(b, 1)) return false;
    *colour = pack_colour(unit_component(r), unit_component(g), unit_component(b));
    return true;
}
