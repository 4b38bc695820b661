/*
 * Does arithmetic on array values by copying them into temporary tables of doubles, computing
 * there and writing the outcome back into a variant. Operands are loaded and their shapes checked
 * before the target is written, so an error found by then leaves it unchanged. With two operands,
 * the second is also the target.
 */
#include "executor/exec_state.h"
#include "executor/expr_ops.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {
int32_t extent(const Variant* v, int d) {
    // Bounds are inclusive and may run either way: 1 to 3 and 3 to 1 both give 3.
    int32_t n = value_upper(v)[d] - value_lower(v)[d];
    return (n < 0 ? -n : n) + 1;
}

// A loaded operand, freed when it goes out of scope.
struct Matrix {
    int32_t rows = 0, cols = 0;
    double* table = nullptr;
    ~Matrix() {
        if (table) TMP_FREE(table);
    }
    bool load(const Variant* v) { return matrix_load(v, &rows, &cols, &table); }
};
}  // namespace

// A one-dimensional array loads as a single row, so bounds 0 to 4 give 1 by 5. On a false return
// the table may already be allocated and still has to be freed, as Matrix does.
bool matrix_load(const Variant* v, int32_t* rows, int32_t* cols, double** table) {
    *table = nullptr;
    if (v->type != VT_ARRAY || v->dims > 2) {
        err_internal_dimension(EXEC_MODULE, 40);
        return false;
    }
    if (v->dims == 2) {
        *rows = extent(v, 0);
        *cols = extent(v, 1);
    } else {
        *rows = 1;
        *cols = extent(v, 0);
    }
    int64_t n = static_cast<int64_t>(*rows) * *cols;
    if (v->size == 0) n = 0, *cols = 0;
    // Bounds that promise more elements than are stored would make the copy read past the end of
    // a.
    if (n > v->size) {
        err_internal_dimension(EXEC_MODULE, 41);
        return false;
    }
    *table = static_cast<double*>(TMP_ALLOC(sizeof(double) * (n > 0 ? n : 1)));
    for (int64_t i = 0; i < n; ++i) (*table)[i] = value_as_real(&v->a[i]);
    return run_state == 0;
}

void matrix_store(Variant* v, const double* table, int32_t rows, int32_t cols) {
    value_make_matrix(v, rows, cols);
    for (int64_t i = 0, n = static_cast<int64_t>(rows) * cols; i < n; ++i) value_put_real(&v->a[i], table[i]);
}

void matrix_scale(Variant* v, double x) {
    Matrix m;
    if (!m.load(v)) return;
    for (int64_t i = 0, n = static_cast<int64_t>(m.rows) * m.cols; i < n; ++i) m.table[i] *= x;
    matrix_store(v, m.table, m.rows, m.cols);
}

void matrix_negate(Variant* v) {
    Matrix m;
    if (!m.load(v)) return;
    for (int64_t i = 0, n = static_cast<int64_t>(m.rows) * m.cols; i < n; ++i) m.table[i] = -m.table[i];
    matrix_store(v, m.table, m.rows, m.cols);
}

void matrix_add(const Variant* a, Variant* b_result, int subtract) {
    Matrix l, r;
    if (!l.load(a) || !r.load(b_result)) return;
    if (l.rows != r.rows || l.cols != r.cols) {
        err_internal_dimension(EXEC_MODULE, 42);
        return;
    }
    for (int64_t i = 0, n = static_cast<int64_t>(l.rows) * l.cols; i < n; ++i)
        r.table[i] = subtract ? l.table[i] - r.table[i] : l.table[i] + r.table[i];
    matrix_store(b_result, r.table, r.rows, r.cols);
}

void matrix_multiply(const Variant* a, Variant* b_result) {
    Matrix l, r;
    if (!l.load(a) || !r.load(b_result)) return;
    if (l.cols != r.rows) {
        err_internal_dimension(EXEC_MODULE, 43);
        return;
    }
    int64_t n = static_cast<int64_t>(l.rows) * r.cols;
    // A right element can serve several results, so products need their own table. For 2 by 3
    // times 3 by 2, out[0] is l[0]*r[0] + l[1]*r[2] + l[2]*r[4].
    auto* out = static_cast<double*>(TMP_ALLOC(sizeof(double) * (n > 0 ? n : 1)));
    for (int32_t i = 0; i < l.rows; ++i)
        for (int32_t j = 0; j < r.cols; ++j) {
            double sum = 0;
            for (int32_t k = 0; k < l.cols; ++k) sum += l.table[i * l.cols + k] * r.table[k * r.cols + j];
            out[i * r.cols + j] = sum;
        }
    matrix_store(b_result, out, l.rows, r.cols);
    TMP_FREE(out);
}
