#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/variant.h"
#include "runtime/variant_store.h"

// Records from tmp_alloc are zero-filled, which is the cleared integer 0, and so are the bounds.
Variant* variant_storage_new(int32_t count) {
    size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    auto* bounds = static_cast<ArrayBounds*>(TMP_ALLOC(sizeof(ArrayBounds) + sizeof(Variant) * n));
    return reinterpret_cast<Variant*>(bounds + 1);
}

void variant_storage_free(Variant* elements) { TMP_FREE(reinterpret_cast<ArrayBounds*>(elements) - 1); }

// Element storage resized to count records, the new ones cleared. The block is resized in
// place, and the memory manager gives a growing block room to spare, so that appending moves
// the elements only now and then; the peak is counted as that of new storage taken before
// the old is released.
static Variant* storage_regrow(Variant* elements, int32_t count) {
    const size_t bytes = sizeof(ArrayBounds) + sizeof(Variant) * static_cast<size_t>(count);
    memmgr_count_transient(bytes);
    void* block = tmp_realloc(reinterpret_cast<ArrayBounds*>(elements) - 1, bytes);
    return reinterpret_cast<Variant*>(static_cast<ArrayBounds*>(block) + 1);
}

// v (owning nothing) becomes a one-dimensional array of n elements in storage, base .. base + n - 1.
static void shape_vector(Variant* v, Variant* storage, int32_t n) {
    v->type = VT_ARRAY;
    v->konst = 0;
    v->a = storage;
    v->size = n;
    v->dims = 1;
    value_lower(v)[0] = array_base;
    value_upper(v)[0] = n > 0 ? array_base + n - 1 : array_base;
}

void variant_make_empty_array(Variant* v) { shape_vector(v, variant_storage_new(0), 0); }

void value_make_vector(Variant* v, int32_t n) {
    value_release(v);
    if (n > INT32_MAX - ARRAY_SPARE_ELEMENTS) {
        variant_make_empty_array(v);
        err_eval_invalid_parameter();
        return;
    }
    if (n <= 0) {
        variant_make_empty_array(v);
        return;
    }
    shape_vector(v, variant_storage_new(n + ARRAY_SPARE_ELEMENTS), n);
}

void value_make_matrix(Variant* v, int32_t rows, int32_t cols) {
    value_release(v);
    int64_t count = static_cast<int64_t>(rows) * cols;
    if (rows <= 0 || cols <= 0 || count > INT32_MAX) {
        variant_make_empty_array(v);
        if (rows > 0 && cols > 0) err_eval_invalid_parameter();
        return;
    }
    shape_vector(v, variant_storage_new(static_cast<int32_t>(count)), static_cast<int32_t>(count));
    v->dims = 2;
    value_upper(v)[0] = array_base + rows - 1;
    value_lower(v)[1] = array_base;
    value_upper(v)[1] = array_base + cols - 1;
}

Variant* value_new_matrix(int32_t rows, int32_t cols) {
    Variant* v = value_alloc();
    value_make_matrix(v, rows, cols);
    return v;
}

int32_t value_capacity(const Variant* v) {
    if (v->type != VT_ARRAY || !v->a) return 0;
    return static_cast<int32_t>((tmp_size(value_bounds(v)) - sizeof(ArrayBounds)) / sizeof(Variant));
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
    int32_t lower = value_lower(v)[0];
    if (n < v->size) {
        for (int32_t k = n; k < v->size; ++k) value_release(&v->a[k]);
    } else if (value_capacity(v) < n) {
        v->a = storage_regrow(v->a, n + ARRAY_SPARE_ELEMENTS);
    } else {
        memset(static_cast<void*>(&v->a[v->size]), 0, sizeof(Variant) * static_cast<size_t>(n - v->size));
    }
    v->size = n;
    *value_bounds(v) = ArrayBounds{};
    v->dims = 1;
    value_lower(v)[0] = lower;
    value_upper(v)[0] = static_cast<int32_t>(static_cast<int64_t>(lower) + n - 1);
}
