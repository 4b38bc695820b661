/*
 * Implements adding and comparing of Variant values across their types. Integers stay integers,
 * mixed numbers are worked out as reals, and a string beside a number is treated as numeric when
 * num_is_numeric accepts it. value_plus may be given one of its operands as result, so the helpers
 * finish reading both operands before they release it. Type errors leave the target unchanged, and
 * value_compare then returns 1.
 */
#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"
#include "runtime/variant.h"

void value_increment(Variant* v, const Variant* w) {
    if (!value_is_number(v) || !value_is_number(w)) {
        err_eval_not_number();
        return;
    }
    if (v->type == VT_INT && w->type == VT_INT) {
        // Added as unsigned because signed overflow is undefined in C++; 2147483647 plus 1 wraps
        // to -2147483648.
        v->i = static_cast<int32_t>(static_cast<uint32_t>(v->i) + static_cast<uint32_t>(w->i));
        return;
    }
    // Both values are read before v->r is written, as the integer and the real share the same
    // bytes and v may be w.
    double sum = value_as_real(v) + value_as_real(w);
    v->type = VT_REAL;
    v->r = sum;
}

namespace {

// The text of a number or a string without changing the value.
const char* plain_text(const Variant* v, char* buffer) {
    // A string is returned directly and buffer stays unused, so the result lasts only as long as
    // both v's text and buffer.
    if (v->type == VT_STR) return v->s ? v->s : "";
    if (v->type == VT_INT)
        l2s(v->i, buffer);
    else
        real_to_text(v->r, buffer);
    return buffer;
}

void put_joined(Variant* result, const char* left, const char* right) {
    size_t ln = strlen(left);
    size_t rn = strlen(right);
    if (!value_text_fits(ln + rn)) return;
    auto* text = static_cast<char*>(TMP_ALLOC(ln + rn + 1));
    memcpy(text, left, ln);
    memcpy(text + ln, right, rn);
    text[ln + rn] = 0;
    // Both texts may belong to result, so it is released only now.
    value_release(result);
    // konst needs no store here, as value_release has already cleared it.
    result->type = VT_STR;
    result->s = text;
    result->size = static_cast<int32_t>(ln + rn + 1);
}

// x arrives already computed, so releasing a result that was also an operand does no harm to the
// sum.
void put_real(Variant* result, double x) {
    if (result->type == VT_STR || result->type == VT_ARRAY) value_release(result);
    result->type = VT_REAL;
    result->konst = 0;
    result->r = x;
}

// With a NaN both comparisons are false, so the result is 0.
int sign_of(long double d) { return (d > 0) - (d < 0); }

}  // namespace

void value_plus(Variant* result, const Variant* a, const Variant* b) {
    if (a->type == VT_INT && b->type == VT_INT) {
        int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(a->i) + static_cast<uint32_t>(b->i));
        value_put_int(result, sum);
        return;
    }
    if (value_is_number(a) && value_is_number(b)) {
        put_real(result, value_as_real(a) + value_as_real(b));
        return;
    }
    // From here on at least one operand is a string and the other is a string or a number.
    if (a->type == VT_ARRAY || b->type == VT_ARRAY || a->type > VT_ARRAY || b->type > VT_ARRAY) {
        err_type_mismatch();
        return;
    }
    char left[REAL_TEXT_SIZE];
    char right[REAL_TEXT_SIZE];
    // Two strings are joined even if both look numeric: "1" plus "2" is "12".
    if (a->type == VT_STR && b->type == VT_STR) {
        put_joined(result, plain_text(a, left), plain_text(b, right));
        return;
    }
    const Variant* str = a->type == VT_STR ? a : b;
    const Variant* num = a->type == VT_STR ? b : a;
    const char* text = str->s ? str->s : "";
    // Numeric text is added and gives a real, so "12" plus 3 is 15.0. Other text is joined in
    // operand order: "x" plus 3 is "x3", 3 plus "x" is "3x".
    if (num_is_numeric(text)) {
        put_real(result, num_value(text) + value_as_real(num));
        return;
    }
    put_joined(result, plain_text(a, left), plain_text(b, right));
}

int value_compare(const Variant* a, const Variant* b) {
    if (a->type == VT_INT && b->type == VT_INT) return (a->i > b->i) - (a->i < b->i);
    if (value_is_number(a) && value_is_number(b))
        return sign_of(static_cast<long double>(value_as_real(a)) - static_cast<long double>(value_as_real(b)));
    if (a->type == VT_STR && b->type == VT_STR) {
        const char* x = a->s ? a->s : "";
        const char* y = b->s ? b->s : "";
        // Only the sign of the result has a meaning, not its size.
        return strcmp(x, y);
    }
    if ((a->type == VT_STR && value_is_number(b)) || (b->type == VT_STR && value_is_number(a))) {
        bool str_first = a->type == VT_STR;
        const Variant* str = str_first ? a : b;
        const Variant* num = str_first ? b : a;
        const char* text = str->s ? str->s : "";
        // Text that is not a number sorts after every number. Empty text skips this test and is
        // compared by its numeric value.
        if (*text && !num_is_numeric(text)) return str_first ? 1 : -1;
        int order;
        if (num->type == VT_REAL) {
            order = sign_of(static_cast<long double>(num_value(text)) - num->r);
        } else {
            int32_t s = num_intvalue(text);
            order = (s > num->i) - (s < num->i);
        }
        // order was worked out as string against number, so it is negated when the number came
        // first.
        return str_first ? order : -order;
    }
    if (a->type == VT_ARRAY && b->type == VT_ARRAY) {
        // The shorter array sorts first whatever its elements hold; equal counts are decided by
        // the first differing pair.
        if (a->size != b->size) return a->size < b->size ? -1 : 1;
        for (int32_t n = 0; n < a->size; ++n) {
            int order = value_compare(&a->a[n], &b->a[n]);
            if (order != 0) return order;
        }
        return 0;
    }
    err_eval_type_mismatch();
    return 1;
}
