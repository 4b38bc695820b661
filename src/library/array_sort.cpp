#include <cstring>

#include "library/array_ops.h"
#include "runtime/errors.h"

namespace {

struct SortJob {
    Variant* elems;         // the records being sorted
    ArrayCompare compare;   // the ordering
    void* context;          // handed to compare
    bool deep_pivot;        // copy the pivot's value, not just its record
};

void exchange(Variant* a, Variant* b)
{
    Variant t;
    std::memcpy(&t, a, sizeof t);
    std::memcpy(a, b, sizeof t);
    std::memcpy(b, &t, sizeof t);
}

// Hoare partition of [lo, hi] around a copy of the middle element; the scans are kept inside
// the range so that a comparison that contradicts itself (a USE expression) cannot run away.
void partition(SortJob& job, int32_t lo, int32_t hi, int32_t* out_i, int32_t* out_j)
{
    Variant* e = job.elems;
    Variant pivot;
    value_reset(&pivot);
    if (job.deep_pivot)
        value_assign(&pivot, &e[lo + (hi - lo) / 2]);
    else
        std::memcpy(&pivot, &e[lo + (hi - lo) / 2], sizeof pivot);
    int32_t i = lo, j = hi;
    while (!exec_stopped()) {
        while (i < hi && job.compare(&e[i], &pivot, job.context) < 0 && !exec_stopped())
            ++i;
        if (exec_stopped())
            break;
        while (j > lo && job.compare(&e[j], &pivot, job.context) > 0 && !exec_stopped())
            --j;
        if (j < i || exec_stopped())
            break;
        exchange(&e[i], &e[j]);
        ++i;
        --j;
        if (j < i)
            break;
    }
    if (job.deep_pivot)
        value_release(&pivot);
    *out_i = i;
    *out_j = j;
}

// Recursion takes the smaller part and the loop the larger one, so the depth stays logarithmic.
void sort_range(SortJob& job, int32_t lo, int32_t hi)
{
    while (lo < hi && !exec_stopped()) {
        int32_t i = 0, j = 0;
        partition(job, lo, hi, &i, &j);
        if (j - lo < hi - i) {
            sort_range(job, lo, j);
            lo = i;
        } else {
            sort_range(job, i, hi);
            hi = j;
        }
    }
}

} // namespace

void array_sort(Variant* elems, int32_t n, ArrayCompare compare, void* context, bool deep_pivot)
{
    if (n < 2)
        return;
    SortJob job{elems, compare, context, deep_pivot};
    sort_range(job, 0, n - 1);
}

int32_t array_search(Variant* elems, int32_t n, const Variant* key, ArrayCompare compare, void* context)
{
    for (int32_t i = 0; i < n; ++i) {
        int r = compare(&elems[i], key, context);
        if (exec_stopped())
            return -1;
        if (r == 0)
            return i;
    }
    return -1;
}
