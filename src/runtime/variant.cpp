/*
 * Creates, copies, converts and releases Variant records, whose union may own a text or the
 * storage of an array. The value_put_ functions release what the record held, while
 * value_make_bytes and value_make_text overwrite it and so need a record that owns nothing. Copies
 * are deep, with nested arrays followed by recursion, so releasing one record leaves its copy
 * intact. value_assign and value_put_bytes finish reading the source before they release the old
 * content, because the source may lie inside the destination. The numeric readers report a wrong
 * type through an err_ call and then return 0.
 */
#include "runtime/variant.h"

#include <cmath>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"
#include "runtime/variant_store.h"

// Arrays store their own bounds when they are shaped, so a later change here leaves existing
// arrays as they were.
int32_t array_base = 0;

void value_reset(Variant* v) {
    v->type = VT_INT;
    v->konst = 0;
    v->i = 0;
}

Variant* value_alloc() {
    auto* v = static_cast<Variant*>(TMP_ALLOC(sizeof(Variant)));
    value_reset(v);
    return v;
}

// Frees what the record owns but not the record itself. The reset at the end leaves integer 0, so
// a second release finds nothing to free.
void value_release(Variant* v) {
    if (v->type == VT_STR) {
        if (v->s) TMP_FREE(v->s);
    } else if (v->type == VT_ARRAY) {
        // Elements go before the block that holds them, and an element that is itself an array
        // recurses here.
        for (int32_t n = 0; n < v->size; ++n) value_release(&v->a[n]);
        if (v->a) variant_storage_free(v->a);
    }
    value_reset(v);
}

void value_free(Variant* v) {
    if (!v) return;
    value_release(v);
    TMP_FREE(v);
}

Variant* value_duplicate(const Variant* v) {
    Variant* copy = value_alloc();
    value_assign(copy, v);
    return copy;
}

// A deep copy into a record that owns nothing yet.
static void value_copy_into(Variant* dest, const Variant* src) {
    *dest = *src;
    // The constant mark belongs to the source record, so a copy of a CONST value can be assigned
    // to.
    dest->konst = 0;
    if (src->type == VT_STR) {
        size_t n = src->s ? strlen(src->s) : 0;
        // Until this line dest->s still points at the source's text, copied with the whole record.
        dest->s = static_cast<char*>(TMP_ALLOC(n + 1));
        if (n) memcpy(dest->s, src->s, n);
        dest->s[n] = 0;
        // A text buffer larger than its text (SPRINT, LINE INPUT) is not copied whole.
        if (dest->size > static_cast<int32_t>(n + 1)) dest->size = static_cast<int32_t>(n + 1);
    } else if (src->type == VT_ARRAY) {
        if (src->size <= 0 || !src->a) {
            variant_make_empty_array(dest);
            return;
        }
        // dest->a must get its own block before value_bounds(dest) is used, or the bounds would be
        // written into the source's block. The new block has room for exactly src->size elements.
        dest->a = variant_storage_new(src->size);
        *value_bounds(dest) = *value_bounds(src);
        for (int32_t n = 0; n < src->size; ++n) value_copy_into(&dest->a[n], &src->a[n]);
    }
}

void value_assign(Variant* dest, const Variant* src) {
    if (dest == src) {
        dest->konst = 0;
        return;
    }
    // Neither side owns memory, so a plain record copy is enough.
    if (src->type != VT_STR && src->type != VT_ARRAY && dest->type != VT_STR && dest->type != VT_ARRAY) {
        *dest = *src;
        dest->konst = 0;
        return;
    }
    if (src->type == VT_STR) {
        // The fields are stored one by one: a whole-record copy of a record just written
        // would wait for those stores.
        const char* from = src->s ? src->s : "";
        size_t n = strlen(from);
        // The text is copied before dest is released, as src may be an element of the array that
        // dest holds.
        auto* text = static_cast<char*>(TMP_ALLOC(n + 1));
        memcpy(text, from, n + 1);
        // The recorded size is capped at length + 1: "abc" in an 80-byte buffer goes from 80 to 4,
        // while a literal recorded as 3 stays 3.
        int32_t size = src->size > static_cast<int32_t>(n + 1) ? static_cast<int32_t>(n + 1) : src->size;
        // Read now, because releasing dest may free the record src points to.
        uint8_t dims = src->dims;
        if (dest->type == VT_STR || dest->type == VT_ARRAY) value_release(dest);
        dest->type = VT_STR;
        dest->konst = 0;
        dest->dims = dims;
        dest->size = size;
        dest->s = text;
        return;
    }
    // Copy before releasing: src may live inside dest (an element of a nested array).
    Variant copy;
    value_copy_into(&copy, src);
    value_release(dest);
    *dest = copy;
}

bool value_text_fits(uint64_t n) {
    if (n <= static_cast<uint64_t>(VARIANT_TEXT_MAX)) return true;
    err_invalid_parameter();
    return false;
}

void value_put_int(Variant* v, int32_t i) {
    if (v->type == VT_STR || v->type == VT_ARRAY) value_release(v);
    v->type = VT_INT;
    v->konst = 0;
    v->i = i;
}

void value_put_real(Variant* v, double x) {
    if (v->type == VT_STR || v->type == VT_ARRAY) value_release(v);
    v->type = VT_REAL;
    v->konst = 0;
    v->r = x;
}

// Does not release the old content of v, so v must own nothing, as with a number or a fresh array
// element. The added NUL makes size n + 1.
void value_make_bytes(Variant* v, const char* bytes, int32_t n) {
    if (n < 0) n = 0;
    char* text = static_cast<char*>(TMP_ALLOC(static_cast<size_t>(n) + 1));
    if (n) memcpy(text, bytes, static_cast<size_t>(n));
    text[n] = 0;
    v->type = VT_STR;
    v->konst = 0;
    v->s = text;
    v->size = n + 1;
}

void value_put_bytes(Variant* v, const char* bytes, int32_t n) {
    // A refused length leaves v unchanged.
    if (n > 0 && !value_text_fits(static_cast<uint64_t>(n))) return;
    // A text v owns is resized in place (a result preset to "" is filled without a new
    // block), unless the bytes belong to it.
    if (v->type == VT_STR && v->s && n >= 0) {
        size_t room = tmp_size(v->s);
        // The bytes must lie wholly before or behind v's block. If they overlap it, tmp_realloc
        // could move or cut them before the copy, so the path below takes a new block instead.
        if (bytes + n <= v->s || bytes >= v->s + room) {
            // The peak stays that of a new text taken before the old one is released.
            memmgr_count_transient(static_cast<size_t>(n) + 1);
            char* text = static_cast<char*>(tmp_realloc(v->s, static_cast<size_t>(n) + 1));
            if (n) memcpy(text, bytes, static_cast<size_t>(n));
            text[n] = 0;
            v->konst = 0;
            v->s = text;
            v->size = n + 1;
            return;
        }
    }
    if (n < 0) n = 0;
    char* text = static_cast<char*>(TMP_ALLOC(static_cast<size_t>(n) + 1));
    if (n) memcpy(text, bytes, static_cast<size_t>(n));
    text[n] = 0;
    // Released only after the copy, since bytes may point into the old text or into an element of
    // the old array.
    if (v->type == VT_STR || v->type == VT_ARRAY) value_release(v);
    v->type = VT_STR;
    v->konst = 0;
    v->dims = 0;
    v->s = text;
    v->size = n + 1;
}

void value_put_text(Variant* v, const char* text) {
    if (!text) text = "";
    size_t n = strlen(text);
    if (!value_text_fits(n)) return;
    value_put_bytes(v, text, static_cast<int32_t>(n));
}

// Like value_make_bytes, needs a v that owns nothing. A text over the limit raises the error and
// is stored as empty, so v still ends up a valid string.
void value_make_text(Variant* v, const char* text) {
    if (!text) text = "";
    size_t n = strlen(text);
    if (!value_text_fits(n)) n = 0;
    value_make_bytes(v, text, static_cast<int32_t>(n));
}

void value_empty_text(Variant* v) { value_put_bytes(v, "", 0); }

// A number is first turned into its text, so appending "a" to 12 gives "12a". An array is refused
// with a type mismatch.
void value_append_text(Variant* v, const char* text) {
    if (v->type != VT_STR) {
        if (!value_is_number(v)) {
            err_type_mismatch();
            return;
        }
        value_to_text(v);
    }
    if (!text) text = "";
    size_t old = strlen(v->s);
    size_t add = strlen(text);
    if (!value_text_fits(old + add)) return;
    // text may point into v's own buffer, which tmp_realloc may move.
    char* joined = static_cast<char*>(TMP_ALLOC(old + add + 1));
    memcpy(joined, v->s, old);
    memcpy(joined + old, text, add);
    joined[old + add] = 0;
    TMP_FREE(v->s);
    v->s = joined;
    v->size = static_cast<int32_t>(old + add + 1);
}

void value_from_ints(Variant* v, const int32_t* values, int32_t n) {
    value_make_vector(v, n);
    // New elements are already cleared integers, so only the value is set.
    for (int32_t k = 0; k < n; ++k) v->a[k].i = values[k];
}

void value_from_reals(Variant* v, const double* values, int32_t n) {
    value_make_vector(v, n);
    for (int32_t k = 0; k < n; ++k) {
        v->a[k].type = VT_REAL;
        v->a[k].r = values[k];
    }
}

void value_from_texts(Variant* v, const char* const* texts, int32_t n) {
    value_make_vector(v, n);
    // The elements are fresh and own nothing, which value_make_text requires.
    for (int32_t k = 0; k < n; ++k) value_make_text(&v->a[k], texts[k]);
}

void value_from_input(const char* text, Variant* v) {
    if (!text || !*text) {
        value_empty_text(v);
        return;
    }
    char digits[NUM_DIGITS_SIZE];
    int kind;
    int32_t i;
    double r;
    // rest points behind the parsed part. A number is stored only if nothing follows it; otherwise
    // the whole input is kept as text.
    const char* rest = num_parse(text, digits, &kind, &i, &r);
    if (kind == NUM_INT && !*rest)
        value_put_int(v, i);
    else if (kind == NUM_REAL && !*rest)
        value_put_real(v, r);
    else
        value_put_text(v, text);
}

int32_t value_as_int(const Variant* v) {
    if (!v) {
        err_eval_syntax();
        return 0;
    }
    switch (v->type) {
        case VT_INT: return v->i;
        case VT_REAL: return num_to_int32(v->r);
        case VT_STR: return num_intvalue(v->s);
        case VT_ARRAY: err_eval_is_array(); return 0;
        default: err_eval_syntax(); return 0;
    }
}

double value_as_real(const Variant* v) {
    if (!v) {
        err_eval_syntax();
        return 0;
    }
    switch (v->type) {
        case VT_INT: return v->i;
        case VT_REAL: return v->r;
        case VT_STR: return num_value(v->s);
        case VT_ARRAY: err_eval_is_array(); return 0;
        default: err_eval_syntax(); return 0;
    }
}

// The text of a number in a 64-byte work buffer; false for anything else.
static bool number_text(const Variant* v, char* buffer) {
    if (v->type == VT_INT) {
        l2s(v->i, buffer);
        return true;
    }
    if (v->type == VT_REAL) {
        real_to_text(v->r, buffer);
        return true;
    }
    return false;
}

void value_to_text(Variant* v) {
    char buffer[REAL_TEXT_SIZE];
    if (number_text(v, buffer)) {
        // value_make_text clears the constant mark, so it is carried across: a CONST number stays
        // constant as text.
        int8_t konst = v->konst;
        value_make_text(v, buffer);
        v->konst = konst;
    } else if (v->type == VT_ARRAY) {
        err_eval_is_array();
    }
}

// Converts a number in place, so v is a string afterwards. The returned pointer belongs to v and
// ends with its text; an array raises an error and yields "".
const char* value_text_of(Variant* v) {
    if (v->type != VT_STR) value_to_text(v);
    return v->type == VT_STR && v->s ? v->s : "";
}

// A number counts the characters of its printed form, so -12 gives 3; an array gives its element
// count. The value itself is not converted.
int32_t value_length(const Variant* v) {
    char buffer[REAL_TEXT_SIZE];
    if (number_text(v, buffer)) return static_cast<int32_t>(strlen(buffer));
    if (v->type == VT_STR) return v->s ? static_cast<int32_t>(strlen(v->s)) : 0;
    if (v->type == VT_ARRAY) return v->size;
    return 0;
}

int value_is_blank(const Variant* v) {
    switch (v->type) {
        case VT_INT: return v->i == 0;
        case VT_REAL: return v->r == 0.0;
        case VT_STR: return !v->s || !v->s[0];
        case VT_ARRAY: return v->size == 0;
        default: return 0;
    }
}

int value_is_true(const Variant* v) {
    switch (v->type) {
        case VT_INT: return v->i != 0;
        // Reals within 1e-308 of zero count as false, whereas value_is_blank accepts exact zero
        // only.
        case VT_REAL: return fabs(v->r) > 1e-308;
        case VT_STR:
        case VT_ARRAY: return v->size != 0;
        default: return 0;
    }
}

int value_sign(const Variant* v) {
    // The two comparisons give 1, 0 or -1: for -7 it is 0 - 1.
    if (v->type == VT_INT) return (v->i > 0) - (v->i < 0);
    if (v->type == VT_REAL) return (v->r > 0) - (v->r < 0);
    err_eval_not_number();
    return 0;
}

// n counts from 0 whatever the array's lower bound is. The pointer leads into v's storage, so it
// is lost once v is released or its storage is moved.
Variant* value_element(Variant* v, int32_t n) {
    if (v->type != VT_ARRAY) {
        err_eval_not_array();
        return nullptr;
    }
    n &= 0xFFFF;
    if (n >= v->size) {
        err_eval_index_range();
        return nullptr;
    }
    return &v->a[n];
}
