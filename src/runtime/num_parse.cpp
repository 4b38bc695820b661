// Reading numbers out of text.
//
// Choices where the number syntax leaves room:
// - "1E+" / "1E-" (an exponent sign followed by neither a digit, a point nor an operator)
//   is a failure of kind -3, with the rest starting after the sign.
// - "&" followed by the end of the text is a bad radix letter (kind -1).
// - Characters of a number that do not fit the 256-byte work buffer are not copied: the copy
//   and the scan stop at the buffer's end (the copy stays terminated), and the rest of the
//   text starts at the first character that was not copied.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/numconv.h"

namespace {

bool is_hex_digit(unsigned char c) { return str_is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool is_operator(unsigned char c) { return c && strchr("+-*/\\^", c); }

// The characters of one number, copied into the caller's work buffer.
struct NumberCopy {
    char* out;   // the work buffer
    int used;    // characters copied so far
    bool full;   // the buffer's end was reached

    bool put(char c) {
        if (used >= NUM_DIGITS_SIZE - 1) {
            full = true;
            return false;
        }
        out[used++] = c;
        out[used] = 0;
        return true;
    }
};

// str_atof of the bytes from..to of the copy.
double atof_part(const char* digits, int from, int to) {
    char part[NUM_DIGITS_SIZE];
    int n = to - from;
    memcpy(part, digits + from, n);
    part[n] = 0;
    return str_atof(part);
}

// Digits and points of radix 10; a second point sets the failure and stops the copy.
const char* copy_decimal(const char* p, NumberCopy& copy, int* kind, int fail_kind) {
    bool point = false;
    while (str_is_digit(*p) || *p == '.') {
        if (*p == '.') {
            if (point) {
                *kind = fail_kind;
                return p;
            }
            point = true;
        }
        if (!copy.put(*p)) return p;
        ++p;
    }
    return p;
}

struct ExponentForm {
    int letter = -1;    // position of the exponent letter in the copy, -1 without one
    int op = -1;        // position of the operator of the operator form, -1 otherwise
    int second = -1;    // start of the exponent part or of the second operand
};

const char* scan_exponent(const char* p, NumberCopy& copy, int* kind, ExponentForm& form) {
    if ((*p != 'E' && *p != 'e') || !copy.put(*p)) return p;
    form.letter = copy.used - 1;
    ++p;
    unsigned char c = *p;
    if (!(c == '+' || c == '-' || c == '.' || str_is_digit(c))) {
        *kind = NUM_BAD_EXPONENT;
        return p;
    }
    form.second = copy.used;
    if (c == '+' || c == '-') {
        if (!copy.put(*p)) return p;
        ++p;
        if (is_operator(*p)) {
            if (!copy.put(*p)) return p;
            form.op = copy.used - 1;
            form.second = copy.used;
            ++p;
            if ((*p == '+' || *p == '-') && copy.put(*p)) ++p;
        } else if (!str_is_digit(*p) && *p != '.') {
            *kind = NUM_BAD_EXPONENT;
            return p;
        }
    }
    return copy_decimal(p, copy, kind, NUM_EXP_TWO_POINTS);
}

void convert_operator_form(const char* digits, const ExponentForm& form, int used, double sign, int* kind,
                           int32_t* ival, double* rval) {
    double m = sign * atof_part(digits, 0, form.letter);
    double s = atof_part(digits, form.second, used);
    *kind = NUM_REAL;
    switch (digits[form.op]) {
        case '*': *rval = m * s; break;
        case '+': *rval = m + s; break;
        case '-': *rval = m - s; break;
        case '/': *rval = s == 0 ? 0.0 : m / s; break;
        case '^': *rval = pow(m, s); break;
        default: {
            double t = trunc(s);
            *kind = NUM_INT;
            *ival = t == 0 ? 0 : num_to_int32(m / t);
        }
    }
}

void convert_decimal(const char* digits, const ExponentForm& form, int used, double sign, int* kind, int32_t* ival,
                     double* rval) {
    if (form.op >= 0) {
        convert_operator_form(digits, form, used, sign, kind, ival, rval);
        return;
    }
    if (form.letter >= 0) {
        long double m = atof_part(digits, 0, form.letter);
        long double e = atof_part(digits, form.second, used);
        *kind = NUM_REAL;
        *rval = static_cast<double>(sign * m * powl(10.0L, e));
        return;
    }
    if (!strchr(digits, '.') && used < 9) {
        *kind = NUM_INT;
        *ival = static_cast<int32_t>(sign) * str_atoi(digits);
        return;
    }
    *kind = NUM_REAL;
    *rval = sign * str_atof(digits);
}

int radix_of(unsigned char letter) {
    switch (letter) {
        case 'B': case 'b': return 2;
        case 'H': case 'h': case 'X': case 'x': return 16;
        case 'O': case 'o': return 8;
        default: return 0;
    }
}

}  // namespace

const char* num_parse(const char* text, char* digits, int* kind, int32_t* ival, double* rval) {
    *kind = 0;
    *ival = 0;
    *rval = 0;
    digits[0] = 0;
    if (!text) return nullptr;
    const char* p = text;
    while (str_is_space(*p)) ++p;
    double sign = 1;
    if ((*p == '+' || *p == '-') && (str_is_digit(p[1]) || p[1] == '.')) {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }
    NumberCopy copy{digits, 0, false};
    int radix = 10;
    if (*p == '&' || (*p == '0' && radix_of(p[1]))) {
        radix = radix_of(p[1]);
        if (radix == 0) {
            *kind = NUM_BAD_RADIX;
            return p + 1;
        }
        p += 2;
    }
    ExponentForm form;
    if (radix == 16) {
        while (is_hex_digit(*p) && copy.put(static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p))) ++p;
    } else if (radix != 10) {
        while (str_is_digit(*p) && copy.put(*p)) ++p;
    } else if (!str_is_digit(*p) && *p != '.') {
        *kind = NUM_NOT_A_NUMBER;
    } else {
        p = copy_decimal(p, copy, kind, NUM_TWO_POINTS);
        if (*kind == 0 && !copy.full) p = scan_exponent(p, copy, kind, form);
    }
    if (*kind == 0) {
        if (radix != 10) {
            *kind = NUM_INT;
            *ival = num_radix_value(digits, radix);
        } else {
            convert_decimal(digits, form, copy.used, sign, kind, ival, rval);
        }
    }
    if (str_is_letter(*p)) *kind = NUM_NOT_A_NUMBER;
    while (str_is_space(*p)) ++p;
    return p;
}

// The kind of the number that is the whole of text, with its value in i or r; a kind that is
// neither NUM_INT nor NUM_REAL when the text is no number or goes on after it.
static int parse_whole(const char* text, int32_t* i, double* r) {
    char digits[NUM_DIGITS_SIZE];
    int kind;
    const char* rest = num_parse(text, digits, &kind, i, r);
    return rest && !*rest ? kind : NUM_NOT_A_NUMBER;
}

double num_value(const char* text) {
    int32_t i;
    double r;
    int kind = parse_whole(text, &i, &r);
    if (kind == NUM_INT) return i;
    if (kind == NUM_REAL) return r;
    return 0;
}

int32_t num_intvalue(const char* text) {
    int32_t i;
    double r;
    int kind = parse_whole(text, &i, &r);
    if (kind == NUM_INT) return i;
    if (kind == NUM_REAL) return num_to_int32(r);
    return 0;
}

int num_is_numeric(const char* text) {
    if (!text) return 0;
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    if (!*p) return 0;
    int points = 0;
    for (; *p; ++p) {
        if (*p == '.') {
            if (++points > 1) return 0;
        } else if (!str_is_digit(*p)) {
            return 0;
        }
    }
    return 1;
}

double str_atof(const char* text) {
    if (!text) return 0;
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    while (str_is_digit(*p)) ++p;
    if (*p == '.')
        for (++p; str_is_digit(*p);) ++p;
    if (*p && *p != ' ') return 0;
    char part[NUM_DIGITS_SIZE];
    size_t n = static_cast<size_t>(p - text);
    if (n >= sizeof part) n = sizeof part - 1;
    memcpy(part, text, n);
    part[n] = 0;
    return strtod(part, nullptr);
}

int32_t str_atoi(const char* text) {
    if (!text) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(strtoll(text, nullptr, 10)));
}

int32_t num_radix_value(const char* digits, int radix) {
    uint32_t value = 0;
    for (const char* p = digits; *p; ++p) {
        unsigned char c = *p;
        int d;
        if (str_is_digit(c))
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            continue;
        if (d >= radix) continue;
        value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(value);
}
