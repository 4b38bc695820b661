#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/variant.h"
#include "runtime/variant_store.h"

// Records from tmp_alloc are zero-filled, which is the cleared integer 0.
Variant* variant_storage_new(int32_t count) {
    return static_cast<Variant*>(TMP_ALLOC(sizeof(Variant) * static_cast<size_t>(count)));
}

static void clear_bounds(Variant* v) {
    memset(v->lower, 0, sizeof v->lower);
    memset(v->upper, 0, sizeof v->upper);
}

void variant_make_empty_array(Variant* v) {
    v->type = VT_ARRAY;
    v->konst = 0;
    v->a = nullptr;
    v->size = 0;
    v->dims = 1;
    clear_bounds(v);
    v->lower[0] = array_base;
    v->upper[0] = array_base;
}

void value_make_vector(Variant* v, int32_t n) {
    value_release(v);
    variant_make_empty_array(v);
    if (n <= 0) return;
    if (n > INT32_MAX - ARRAY_SPARE_ELEMENTS) {
        err_eval_invalid_parameter();
        return;
    }
    v->a = variant_storage_new(n + ARRAY_SPARE_ELEMENTS);
    v->size = n;
    v->upper[0] = array_base + n - 1;
}

void value_make_matrix(Variant* v, int32_t rows, int32_t cols) {
    value_release(v);
    variant_make_empty_array(v);
    if (rows <= 0 || cols <= 0) return;
    int64_t count = static_cast<int64_t>(rows) * cols;
    if (count > INT32_MAX) {
        err_eval_invalid_parameter();
        return;
    }
    v->a = variant_storage_new(static_cast<int32_t>(count));
    v->size = static_cast<int32_t>(count);
    v->dims = 2;
    v->upper[0] = array_base + rows - 1;
    v->lower[1] = array_base;
    v->upper[1] = array_base + cols - 1;
}

Variant* value_new_matrix(int32_t rows, int32_t cols) {
    Variant* v = value_alloc();
    value_make_matrix(v, rows, cols);
    return v;
}

int32_t value_capacity(const Variant* v) {
    if (v->type != VT_ARRAY || !v->a) return 0;
    return static_cast<int32_t>(tmp_size(v->a) / sizeof(Variant));
}

void value_set_count(Variant* v, int32_t n) {
    if (v->type != VT_ARRAY) {
        err_eval_not_array();
        return;
    }
    if (n < 0 || n > INT32_MAX - ARRAY_SPARE_ELEMENTS) {
        err_eval_invalid_parameter();
        return;
    }
    if (n == v->size) return;
    if (n == 0) {
        value_release(v);
        variant_make_empty_array(v);
        return;
    }
    if (n < v->size) {
        for (int32_t k = n; k < v->size; ++k) value_release(&v->a[k]);
    } else {
        if (value_capacity(v) < n) {
            Variant* storage = variant_storage_new(n + ARRAY_SPARE_ELEMENTS);
            if (v->size > 0) memcpy(storage, v->a, sizeof(Variant) * static_cast<size_t>(v->size));
            if (v->a) TMP_FREE(v->a);
            v->a = storage;
        } else {
            memset(&v->a[v->size], 0, sizeof(Variant) * static_cast<size_t>(n - v->size));
        }
    }
    v->size = n;
    int32_t lower = v->lower[0];
    clear_bounds(v);
    v->dims = 1;
    v->lower[0] = lower;
    v->upper[0] = static_cast<int32_t>(static_cast<int64_t>(lower) + n - 1);
}
