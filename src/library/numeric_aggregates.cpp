#include <cmath>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/numeric_handlers.h"
#include "library/numeric_math.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

inline constexpr int32_t STAT_BUFFER_STEP = 64;  // doubles added each time the buffer is full

// What one aggregate keeps while the values go by.
struct Aggregate {
    int32_t code;
    int32_t n;        // values seen
    Variant best;     // MAX, MIN: a copy of the value kept so far
    double acc;       // ABSMAX, ABSMIN, SUM, SUMSQ, STATMEAN
    double* values;   // the statistics: every value, for a second pass
    int32_t capacity; // doubles in values
};

void collect(Aggregate& g, double x) {
    if (g.n == g.capacity) {
        g.capacity += STAT_BUFFER_STEP;
        size_t bytes = sizeof(double) * static_cast<size_t>(g.capacity);
        g.values = static_cast<double*>(g.values ? tmp_realloc(g.values, bytes) : TMP_ALLOC(bytes));
    }
    g.values[g.n] = x;
}

void take(Aggregate& g, const Variant* v) {
    if (g.code == BC_F_MAX || g.code == BC_F_MIN) {
        if (g.n == 0) {
            value_assign(&g.best, v);
        } else {
            int k = value_compare(&g.best, v);
            if (run_state) return;
            if (g.code == BC_F_MAX ? k < 0 : k > 0) value_assign(&g.best, v);
        }
        g.n++;
        return;
    }
    double x = value_as_real(v);
    if (run_state) return;
    switch (g.code) {
    case BC_F_ABSMAX:
        if (g.n == 0 || std::fabs(x) < g.acc) g.acc = std::fabs(x);
        break;
    case BC_F_ABSMIN:
        if (g.n == 0 || std::fabs(x) > g.acc) g.acc = std::fabs(x);
        break;
    case BC_F_SUMSQ:
        g.acc += x * x;
        break;
    case BC_F_SUM:
    case BC_F_STATMEAN:
        g.acc += x;
        break;
    default:
        collect(g, x);
        break;
    }
    g.n++;
}

// The list: separators are passed over, an array variable gives each of its elements,
// anything else is one value.
void walk_values(Aggregate& g) {
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_RPR || c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size) return;
        if (c == BC_SEP) {
            exec.pc += 2;
            continue;
        }
        uint32_t start = exec.pc;
        if (next_is_var()) {
            Variant* v = fetch_var_ref();
            if (run_state || !v) return;
            if (v->type == VT_ARRAY) {
                for (int32_t i = 0; i < v->size && run_state == 0; i++) take(g, &v->a[i]);
            } else {
                take(g, v);
            }
        } else {
            Variant tmp;
            value_reset(&tmp);
            expr_evaluate(&tmp);
            if (run_state == 0) take(g, &tmp);
            value_drop(&tmp);
        }
        if (run_state) return;
        if (exec.pc == start) {  // a code no expression can start with
            err_internal_syntax("numeric", 1);
            return;
        }
    }
}

double statistic(int32_t code, const double* x, int32_t n) {
    switch (code) {
    case BC_F_STATMEANDEV:
        return stat_mean_deviation(x, n);
    case BC_F_STATSPREADS:
        return stat_spread_sample(x, n);
    default:
        return stat_spread_population(x, n);
    }
}

// MAX(...), MIN(...), ABSMAX, ABSMIN, SUM, SUMSQ, STATMEAN, STATMEANDEV, STATSPREADS, STATSPREADP
void fn_aggregate(int32_t code, Variant*, Variant* result) {
    Aggregate g{code, 0, {}, 0.0, nullptr, 0};
    value_reset(&g.best);
    walk_values(g);
    if (run_state == 0) {
        if (g.n == 0) {
            value_put_real(result, 0);
        } else if (code == BC_F_MAX || code == BC_F_MIN) {
            value_move(result, &g.best);
        } else if (code == BC_F_STATMEAN) {
            value_put_real(result, g.acc / g.n);
        } else if (code >= BC_F_STATMEANDEV && code <= BC_F_STATSPREADP) {
            value_put_real(result, statistic(code, g.values, g.n));
        } else {
            value_put_real(result, g.acc);
        }
    }
    value_drop(&g.best);
    if (g.values) TMP_FREE(g.values);
}

}  // namespace

void numeric_aggregates_register() {
    for (int32_t code = BC_F_MAX; code <= BC_F_STATSPREADP; code++) builtin_add_function(code, fn_aggregate);
}
