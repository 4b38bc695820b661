// Whole-array routines of the library: the quicksort of SORT and the search of SEARCH, over the
// element records of an array, with the comparison handed in.
#pragma once
#include <cstdint>

#include "runtime/variant.h"

// Returns <0, 0 or >0 like value_compare; may raise an error, which stops the caller.
using ArrayCompare = int (*)(const Variant* a, const Variant* b, void* context);

// Sorts elems[0 .. n-1] ascending by compare, exchanging whole records. The pivot is taken as a
// copy before each partition: a deep one when compare may run user code that changes elements
// (deep_pivot), else a plain copy of the record. Stops as soon as the run has stopped.
void array_sort(Variant* elems, int32_t n, ArrayCompare compare, void* context, bool deep_pivot);

// Position of the first element that compares equal to key, -1 when none (or after an error).
int32_t array_search(Variant* elems, int32_t n, const Variant* key, ArrayCompare compare, void* context);
