/*
 * Works out binary and unary operators on variants, choosing by operand type between the matrix
 * helpers, plain number arithmetic and text matching. The right operand doubles as the result
 * register, so its value is read or converted before the register is dropped and refilled. Errors
 * are reported through the runtime, and run_state tells later steps that one has occurred.
 */
#include <cmath>
#include <cstring>

#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "executor/expr_ops.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {
bool is_array(const Variant* v) { return v->type == VT_ARRAY; }

// Puts a freshly computed value into the register, releasing what it held.
void replace(Variant* r, Variant* value) {
    // The copy that follows is shallow: ownership of any string or array passes to the register,
    // so the caller must not drop value afterwards.
    value_drop(r);
    *r = *value;
    r->konst = 0;
}

// The text of a number or string without touching the value itself.
const char* text_view(const Variant* v, char* buffer) {
    // The result points either into the value or into buffer, so it lasts only as long as both do.
    // Callers rule out arrays first, because whatever is neither string nor integer is read as a
    // real.
    if (v->type == VT_STR) return v->s ? v->s : "";
    if (v->type == VT_INT) return l2s(v->i, buffer);
    real_to_text(v->r, buffer);
    return buffer;
}

int like_value(TextMatcher match, const char* pattern, const Variant* v) {
    char buffer[REAL_TEXT_SIZE];
    if (v->type != VT_ARRAY) return match(pattern, text_view(v, buffer)) != 0;
    // An array matches only if all its elements do, so an empty one matches any pattern.
    for (int32_t i = 0; i < v->size; ++i)
        if (!like_value(match, pattern, &v->a[i])) return 0;
    return 1;
}

int in_value(const Variant* l, const Variant* r) {
    if (r->type == VT_INT || r->type == VT_REAL) return value_compare(l, r) == 0;
    if (r->type == VT_STR) {
        if (l->type == VT_ARRAY) return 0;
        char buffer[REAL_TEXT_SIZE];
        const char* needle = text_view(l, buffer);
        // strstr finds an empty needle in every string; the first test makes empty text count as
        // not contained.
        return *needle && strstr(r->s ? r->s : "", needle) != nullptr;
    }
    if (r->type == VT_ARRAY) {
        // Stops at the first equal element, or as soon as a comparison has raised an error.
        for (int32_t i = 0; i < r->size && run_state == 0; ++i)
            if (value_compare(l, &r->a[i]) == 0) return 1;
    }
    return 0;
}
}  // namespace

void op_add(Variant* l, Variant* r, uint8_t sub) {
    if (is_array(l) && is_array(r)) {
        matrix_add(l, r, sub == '-');
        return;
    }
    if (is_array(l) || is_array(r)) {
        err_operator_not_allowed();
        return;
    }
    Variant t;
    value_reset(&t);
    if (sub == '-') {
        int32_t a = value_as_int(l), b = value_as_int(r);
        // Unsigned subtraction wraps where signed overflow would be undefined: -2147483648 minus 1
        // gives 2147483647.
        value_put_int(&t, static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
    } else {
        value_plus(&t, l, r);
    }
    replace(r, &t);
}

// Sets the type of out without releasing anything, so out must not own a string or array on entry;
// op_mul drops the register first.
void op_mul_numbers(double l, double r, Variant* out, uint8_t sub) {
    out->type = VT_REAL;
    out->konst = 0;
    switch (sub) {
    case '*':
        out->r = l * r;
        return;
    case '/':
        if (r == 0) {
            err_division_by_zero();
            return;
        }
        out->r = l / r;
        return;
    case '\\': {
        int32_t a = num_to_int32(l), b = num_to_int32(r);
        // The test is on the converted divisor, since that is the number divided by.
        if (b == 0) {
            err_division_by_zero();
            return;
        }
        out->type = VT_INT;
        out->i = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) / b));
        return;
    }
    case '%':
    case 'M': {
        int32_t b = num_to_int32(r);
        if (b == 0) {
            err_division_by_zero();
            return;
        }
        int32_t a = num_to_int32(l);
        out->type = VT_INT;
        // The remainder takes the sign of the dividend: -7 and 3 give -1.
        out->i = static_cast<int32_t>(static_cast<int64_t>(a) % b);
        return;
    }
    case 'L': {
        if (r == 0) {
            err_division_by_zero();
            return;
        }
        double m = std::fmod(l, r);
        out->r = ((l < 0) != (r < 0)) ? m + r : m;
        return;
    }
    default:
        return;
    }
}

void op_mul(Variant* l, Variant* r, uint8_t sub) {
    if (is_array(r)) {
        if (sub != '*') {
            err_operator_not_allowed();
            return;
        }
        if (is_array(l)) matrix_multiply(l, r);
        else matrix_scale(r, value_as_real(l));
        return;
    }
    if (is_array(l)) {
        double x = value_as_real(r);
        if (sub != '*') {
            err_operator_not_allowed();
            return;
        }
        // The register is overwritten with the array here, which is why the factor was read into x
        // beforehand.
        value_assign(r, l);
        matrix_scale(r, x);
        return;
    }
    double a = value_as_real(l), b = value_as_real(r);
    // After a failed conversion the register keeps its old value.
    if (run_state) return;
    value_drop(r);
    op_mul_numbers(a, b, r, sub);
}

// '&' and '|' are logical and give 0 or 1, while the letters and '~' work bit by bit: for 6 and 3,
// '&' gives 1 but 'A' gives 2. 'E' is bitwise implication, giving -5 for the same pair.
int32_t op_log_ints(int32_t a, int32_t b, uint8_t sub) {
    switch (sub) {
    case '&': return a != 0 && b != 0;
    case '|': return a != 0 || b != 0;
    case 'A': return a & b;
    case 'B': return a | b;
    case '~': return a ^ b;
    case 'D': return ~(a ^ b);
    case 'E': return ~a | b;
    case 'F': return ~(a & b);
    case 'G': return ~(a | b);
    case 'H': return ~(a ^ b);
    default: return 0;
    }
}

void op_log(Variant* l, Variant* r, uint8_t sub) {
    int32_t a = value_as_int(l), b = value_as_int(r);
    value_drop(r);
    value_put_int(r, op_log_ints(a, b, sub));
}

void op_cmp(Variant* l, Variant* r, uint8_t sub) {
    int result;
    if (sub == 'I') {
        result = in_value(l, r);
    } else if (sub == 'W') {
        if (r->type != VT_STR) {
            err_type_mismatch();
            result = 0;
        } else {
            // The pattern is the right operand and the text the left. The matcher is fetched at
            // run time and may be null, which is reported as unsupported.
            TextMatcher match = builtin_like_matcher();
            result = match ? like_value(match, r->s ? r->s : "", l) : 0;
            if (!match) err_unsupported();
        }
    } else {
        result = op_cmp_result(value_compare(l, r), sub);
    }
    value_drop(r);
    value_put_int(r, result);
}

void op_unary(Variant* r, uint8_t sub) {
    switch (sub) {
    case '-':
        if (r->type == VT_ARRAY) {
            matrix_negate(r);
        } else if (r->type == VT_STR) {
            // The text becomes a real before its storage is released, so "5" turns into the real
            // -5.
            double x = value_as_real(r);
            value_drop(r);
            value_put_real(r, -x);
        }
        return;
    case '!': {
        int32_t x = value_as_int(r);
        value_drop(r);
        value_put_int(r, x == 0);
        return;
    }
    case 'C': {
        int32_t x = value_as_int(r);
        value_drop(r);
        // Complements every bit, so 5 becomes -6 and 0 becomes -1, unlike '!', which gives only 0
        // or 1.
        value_put_int(r, ~x);
        return;
    }
    default:
        return;
    }
}
