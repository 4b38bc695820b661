#include "library/format_picture.h"

#include <cmath>
#include <cstring>

#include "runtime/numconv.h"

namespace {

// In an exponent picture the "." is one more digit position: the mantissa text brings its own point.
bool is_digit_position(char c, bool exponent_form) {
    return c == '#' || c == '0' || c == '^' || (exponent_form && c == '.');
}

int digit_count(const char* p, int n, bool exponent_form) {
    int count = 0;
    for (int k = 0; k < n; k++)
        if (is_digit_position(p[k], exponent_form)) count++;
    return count;
}

void star_fill(char* out, const char* p, int n, bool exponent_form) {
    for (int k = 0; k < n; k++) out[k] = is_digit_position(p[k], exponent_form) ? '*' : p[k];
    out[n] = 0;
}

// Fraction part: picture and digits read left to right; "#" shows nothing once the digits run out.
void left_fill(char* out, const char* p, int n, const char* digits) {
    int len = 0;
    for (int k = 0; k < n; k++) {
        char c = p[k];
        if (c == '#' || c == '^') {
            if (*digits) out[len++] = *digits++;
        } else if (c == '0') {
            out[len++] = *digits ? *digits++ : '0';
        } else {
            out[len++] = c;
        }
    }
    out[len] = 0;
}

// Integer part (and the whole exponent form): both read right to left, the output as long as the picture.
void right_fill(char* out, const char* p, int n, const char* value, int value_len, bool exponent_form) {
    int vi = value_len - 1;
    for (int k = n - 1; k >= 0; k--) {
        char c = p[k];
        if (c == '0') {
            out[k] = vi >= 0 ? value[vi--] : '0';
        } else if (is_digit_position(c, exponent_form)) {
            out[k] = vi >= 0 ? value[vi--] : ' ';
        } else if (c == ',') {
            if (vi < 0) {
                out[k] = ' ';
            } else if (value[vi] == '-') {
                out[k] = '-';
                vi--;
            } else {
                out[k] = ',';
            }
        } else {
            out[k] = c;
        }
    }
    out[n] = 0;
}

// Both forms return false when the value did not fit and the output is the star fill.
bool plain_form(char* out, const char* p, int n, double x) {
    const char* dot = std::strchr(p, '.');
    int int_len = dot ? static_cast<int>(dot - p) : n;
    int frac_digits = dot ? digit_count(dot + 1, n - int_len - 1, false) : 0;
    // Rounding a value near the top of the range can overflow; such a value has no fraction
    // digits to round and stays as it is (it then does not fit the plain form).
    double rounded = num_round(x, frac_digits);
    if (std::isfinite(rounded) || !std::isfinite(x)) x = rounded;
    // An infinity or a NaN has a text without "E" ("INF", "NAN") and is placed like digits.
    char t[REAL_TEXT_SIZE];
    real_to_text(x, t);
    if (std::strchr(t, 'E')) {
        star_fill(out, p, n, false);
        return false;
    }
    char* tdot = std::strchr(t, '.');
    const char* fraction = "";
    if (tdot) {
        *tdot = 0;
        fraction = tdot + 1;
    }
    int value_len = static_cast<int>(std::strlen(t));
    if (digit_count(p, int_len, false) < value_len) {
        star_fill(out, p, n, false);
        return false;
    }
    right_fill(out, p, int_len, t, value_len, false);
    if (dot) {
        out[int_len] = '.';
        left_fill(out + int_len + 1, dot + 1, n - int_len - 1, fraction);
    }
    return true;
}

bool exponent_form(char* out, const char* p, int n, double x) {
    int digits = digit_count(p, n, true);
    // An infinity (or 1e308 and above, which print as one) or a NaN has no mantissa and exponent
    // to show: stars, as for a value too large.
    if (digits < 4 || !std::isfinite(x) || std::fabs(x) >= 1e308) {
        star_fill(out, p, n, true);
        return false;
    }
    char t[REAL_TEXT_SIZE + 8];
    real_to_text_exp(x, t);
    char* e = std::strchr(t, 'E');
    if (!e) {
        star_fill(out, p, n, true);
        return false;
    }
    *e++ = 0;
    int m_len = static_cast<int>(std::strlen(t));
    int e_len = static_cast<int>(std::strlen(e));
    if (digits < e_len + 2) {
        star_fill(out, p, n, true);
        return false;
    }
    if (digits < m_len + e_len + 2) m_len = digits - e_len - 1;
    char value[2 * REAL_TEXT_SIZE];
    std::memcpy(value, t, m_len);
    value[m_len] = 'E';
    std::memcpy(value + m_len + 1, e, e_len);
    right_fill(out, p, n, value, m_len + 1 + e_len, true);
    return true;
}

// The sign goes only where the picture put a sign field: in the exponent form the value text
// carries the exponent's own sign, which must stay as it is.
void place_sign(char* out, const char* p, int sign_mode, bool exponent_form) {
    bool negative = sign_mode < 0;
    int n = static_cast<int>(std::strlen(out));
    for (int k = 0; k < n; k++) {
        if (out[k] == '+' && (!exponent_form || p[k] == '+')) {
            out[k] = negative ? '-' : '+';
            break;
        }
    }
    for (int k = 0; k < n; k++) {
        if (out[k] == '-' && (!exponent_form || p[k] == '-' || p[k] == '+')) {
            out[k] = negative ? '-' : ' ';
            break;
        }
    }
}

}  // namespace

bool fmt_number(char* buffer, int size, const char* picture, double x) {
    int n = static_cast<int>(std::strlen(picture));
    if (n > FMT_PICTURE_MAX || size < FMT_NUMBER_BUFFER) return false;
    char p[FMT_PICTURE_MAX + 1];
    std::memcpy(p, picture, n + 1);

    int sign_mode = 0;
    if (std::strchr(p, '-') || std::strchr(p, '+')) {
        sign_mode = 1;
        if (x < 0) {
            sign_mode = -1;
            x = -x;
        }
    }
    bool exponent = std::strchr(p, '^') != nullptr;
    char out[FMT_NUMBER_BUFFER];
    bool fitted = exponent ? exponent_form(out, p, n, x) : plain_form(out, p, n, x);
    // A star fill is shown as it stands, sign fields included.
    if (sign_mode != 0 && fitted) place_sign(out, p, sign_mode, exponent);
    std::memcpy(buffer, out, std::strlen(out) + 1);
    return true;
}

void fmt_string(char* buffer, int size, const char* picture, const char* s) {
    if (size <= 0) return;
    int cap = size - 1;
    int len = 0;
    auto put = [&](char c) {
        if (len < cap) buffer[len++] = c;
    };
    if (std::strchr(picture, '&')) {
        while (*s) put(*s++);
    } else if (std::strchr(picture, '!')) {
        if (*s) put(*s);
    } else {
        int n = static_cast<int>(std::strlen(picture));
        int open = -1, close = -1;
        for (int k = 0; k < n; k++) {
            if (picture[k] != '\\' || (k > 0 && picture[k - 1] == '_')) continue;
            if (open < 0) {
                open = k;
            } else {
                close = k;
                break;
            }
        }
        for (int k = 0; k < n; k++) {
            char c = picture[k];
            bool in_field = close >= 0 && k >= open && k <= close;
            if (in_field && (c == ' ' || c == '\\'))
                put(*s ? *s++ : ' ');
            else
                put(c);
        }
    }
    buffer[len] = 0;
}
