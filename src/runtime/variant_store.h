// Element storage of arrays, shared by the variant modules.
#pragma once
#include "runtime/variant.h"

inline constexpr int32_t ARRAY_SPARE_ELEMENTS = 256;

// Element storage: a block with the array's bounds in front of count cleared records.
Variant* variant_storage_new(int32_t count);
void variant_storage_free(Variant* elements);
// v (owning nothing) becomes the empty array: no elements, one dimension, array_base..array_base.
void variant_make_empty_array(Variant* v);
