// Element storage of arrays, shared by the variant modules.
#pragma once
#include "runtime/variant.h"

inline constexpr int32_t ARRAY_SPARE_ELEMENTS = 256;

Variant* variant_storage_new(int32_t count);  // count cleared records (count > 0)
void variant_make_empty_array(Variant* v);     // no storage, one dimension, array_base..array_base
