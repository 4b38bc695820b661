#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "executor/expr_ops.h"
#include "library/matrix_methods.h"
#include "library/numeric_handlers.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

// A matrix argument as a row-major table, freed when it goes out of scope.
struct MatrixArg {
    int32_t rows = 0, cols = 0;
    double* table = nullptr;
    ~MatrixArg() {
        if (table) TMP_FREE(table);
    }
    bool square() const { return rows == cols && rows >= 2; }
};

bool read_matrix(MatrixArg& m) {
    Variant* v = arg_array_var();
    if (run_state) return false;
    if (!v) {
        err_type_mismatch();
        return false;
    }
    return matrix_load(v, &m.rows, &m.cols, &m.table);
}

// A square matrix argument; what names it in the error message when it is not square.
bool read_square(MatrixArg& m, const char* what) {
    if (!read_matrix(m)) return false;
    if (m.square()) return true;
    error_runtime("%s WRONG DIM %dx%d", what, m.rows, m.cols);
    return false;
}

bool read_toler(double* toler) {
    *toler = 0;
    if (numlib_optional_comma()) {
        *toler = arg_real();
        if (run_state) return false;
    }
    return numlib_list_end();
}

// LINEQN(A, B [, toler])
void fn_lineqn(int32_t, Variant*, Variant* result) {
    MatrixArg a, b;
    if (!read_square(a, "MATRIX A")) return;
    arg_comma();
    if (run_state || !read_matrix(b)) return;
    if (b.rows != a.rows || b.cols != 1) {
        error_runtime("MATRIX B WRONG DIM %dx%d", b.rows, b.cols);
        return;
    }
    double toler;
    if (!read_toler(&toler)) return;
    if (!matrix_lineqn(a.table, b.table, a.rows, toler)) {
        err_matrix_singular();
        return;
    }
    matrix_store(result, b.table, a.rows, 1);
}

// INVERSE(A)
void fn_inverse(int32_t, Variant*, Variant* result) {
    MatrixArg a;
    if (!read_square(a, "MATRIX:") || !numlib_list_end()) return;
    MatrixArg q;
    q.rows = q.cols = a.rows;
    q.table = static_cast<double*>(TMP_ALLOC(sizeof(double) * static_cast<size_t>(a.rows) * a.rows));
    matrix_inverse(a.table, a.rows, q.table);
    matrix_store(result, q.table, q.rows, q.cols);
}

// DETERM(A [, toler])
void fn_determ(int32_t, Variant*, Variant* result) {
    MatrixArg a;
    if (!read_square(a, "DETERM:")) return;
    double toler;
    if (!read_toler(&toler)) return;
    value_put_real(result, matrix_determ(a.table, a.rows, toler));
}

// The USE expression as the function of the numerical methods.
struct UseFunction {
    uint32_t use_pc;
    bool two_args;  // DIFFEQN binds X and Y
};

double call_use(void* context, double x, double y) {
    auto* u = static_cast<UseFunction*>(context);
    Variant v, w;
    value_reset(&v);
    value_put_real(&v, x);
    if (u->two_args) {
        value_reset(&w);
        value_put_real(&w, y);
        use_expr_2(&v, &w, u->use_pc);
    } else {
        use_expr_1(&v, u->use_pc);
    }
    double r = run_state ? 0 : value_as_real(&v);
    value_drop(&v);
    return r;
}

// The two output variables of a numerical statement, with where their references are in the code
// so that they can be found again when user code ran during the computation.
struct Outputs {
    uint32_t result_pc, errcode_pc;
    Variant* result;
    Variant* errcode;
    bool refind_result;  // the error code replaced an array, which may have held the result
};

bool read_outputs(Outputs& o) {
    o.refind_result = false;
    o.result_pc = exec.pc;
    o.result = arg_var();
    if (run_state) return false;
    arg_comma();
    if (run_state) return false;
    o.errcode_pc = exec.pc;
    o.errcode = arg_var();
    return run_state == 0;
}

// BC_USE and its two addresses; false, with the message, when the statement has none.
bool read_use(uint32_t* use_pc, uint32_t* after) {
    if (peek_byte() != BC_USE) {
        error_runtime("INTEGRAL: FUNCTION IS MISSING!");
        return false;
    }
    exec.pc += 1;
    *use_pc = static_cast<uint32_t>(fetch_int());
    *after = static_cast<uint32_t>(fetch_int());
    return true;
}

// Writes the result, then the error code. The error code's variable is found again after the
// result is written when it may lie inside it (an element of the array that gets the result, as
// in OUT, OUT(3)), the result's at the next write when the error code replaced an array that
// may have held it (OUT(3), OUT), and both when user code ran since they were read.
void write_outputs(Outputs& o, double result, int32_t errcode, bool code_ran) {
    const uint32_t pc = exec.pc;
    if (code_ran || o.refind_result) {
        exec.pc = o.result_pc;
        o.result = fetch_var_ref();
        if (run_state || !o.result) return;
    }
    const bool reshaped = o.result->type == VT_ARRAY;
    value_put_real(o.result, result);
    if (code_ran || reshaped) {
        exec.pc = o.errcode_pc;
        o.errcode = fetch_var_ref();
        if (run_state || !o.errcode) return;
    }
    if (o.errcode->type == VT_ARRAY) o.refind_result = true;
    value_put_int(o.errcode, errcode);
    exec.pc = pc;
}

void store_outcome(Outputs& o, const NumOutcome& r, uint32_t calls_before, uint32_t after) {
    write_outputs(o, r.result, r.errcode, exec.call_count != calls_before);
    if (!run_state) exec.pc = after;
}

// Reads "value," for each of the n reals and integers the letters ask for (F real, I integer).
bool read_numbers(const char* letters, double* out) {
    for (int k = 0; letters[k]; k++) {
        out[k] = letters[k] == 'I' ? arg_int() : arg_real();
        if (run_state) return false;
        arg_comma();
        if (run_state) return false;
    }
    return true;
}

// ROOT low, high, segs, maxerr, result, errcode USE f(x)
// DERIV x, maxtries, maxerr, result, errcode USE f(x)
// DIFFEQN x0, y0, xf, maxseg, maxerr, yf, errcode USE f(x, y)
void proc_numerical(int32_t code) {
    const char* letters = code == BC_P_ROOT ? "FFIF" : code == BC_P_DERIV ? "FIF" : "FFFIF";
    double n[5];
    Outputs o;
    uint32_t use_pc, after;
    if (!read_numbers(letters, n) || !read_outputs(o) || !read_use(&use_pc, &after)) return;
    write_outputs(o, 0, 1, false);
    if (run_state) return;
    UseFunction u{use_pc, code == BC_P_DIFFEQN};
    uint32_t calls_before = exec.call_count;
    NumOutcome r;
    if (code == BC_P_ROOT)
        r = num_root(call_use, &u, n[0], n[1], static_cast<int32_t>(n[2]), n[3]);
    else if (code == BC_P_DERIV)
        r = num_deriv(call_use, &u, n[0], static_cast<int32_t>(n[1]), n[2]);
    else
        r = num_diffeqn(call_use, &u, n[0], n[1], n[2], static_cast<int32_t>(n[3]), n[4]);
    if (run_state) return;
    store_outcome(o, r, calls_before, after);
}

}  // namespace

void matrix_builtins_register() {
    builtin_add_function(BC_F_LINEQN, fn_lineqn);
    builtin_add_function(BC_F_INVERSE, fn_inverse);
    builtin_add_function(BC_F_DETERM, fn_determ);
    builtin_add_procedure(BC_P_ROOT, proc_numerical);
    builtin_add_procedure(BC_P_DERIV, proc_numerical);
    builtin_add_procedure(BC_P_DIFFEQN, proc_numerical);
}
