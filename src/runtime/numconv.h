// Number reading and writing and the shared character tests. No state.
#pragma once
#include <cstdint>

// Positive kinds carry a value, in ival for NUM_INT and in rval for NUM_REAL; negative kinds are
// failures.
enum {
    NUM_INT = 1,
    NUM_REAL = 2,
    NUM_BAD_RADIX = -1,
    NUM_TWO_POINTS = -2,
    NUM_BAD_EXPONENT = -3,
    NUM_EXP_TWO_POINTS = -4,
    NUM_NOT_A_NUMBER = -9,
};

inline constexpr int NUM_DIGITS_SIZE = 256;
inline constexpr int REAL_TEXT_SIZE = 64;

// digits must hold NUM_DIGITS_SIZE bytes. The result points past the number and any white space
// after it, so a caller tests it for the end of the text. Nine or more digits give NUM_REAL even
// without a point: "12345678" is NUM_INT, "123456789" is NUM_REAL.
const char* num_parse(const char* text, char* digits, int* kind, int32_t* ival, double* rval);
double num_value(const char* text);
int32_t num_intvalue(const char* text);
int num_is_numeric(const char* text);
double str_atof(const char* text);
int32_t str_atoi(const char* text);
// Digits too large for the radix are skipped, and the value wraps at 32 bits: "FFFFFFFF" in radix
// 16 gives -1.
int32_t num_radix_value(const char* digits, int radix);

char* l2s(int32_t value, char* buffer);
void real_to_text(double x, char* buffer);
void real_to_text_exp(double x, char* buffer);
void real_format(double x, char* buffer, double low, double high);

// Truncation toward zero as the processor does it: NaN and values outside the 32-bit range
// give INT32_MIN.
inline int32_t num_to_int32(double x) {
    // The bounds are exclusive because the cast truncates: -2147483648.5 still fits as
    // -2147483648. NaN fails both comparisons.
    return (x > -2147483649.0 && x < 2147483648.0) ? static_cast<int32_t>(x) : INT32_MIN;
}

double num_fint(double x);
double num_frac(double x);
// Halves go away from zero: num_round(-2.5, 0) is -3.
double num_round(double x, int d);

inline bool str_is_space(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool str_is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128; }
inline bool str_is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool str_is_alnum(unsigned char c) { return str_is_letter(c) || str_is_digit(c); }
int str_is_digits(const char* text);
char* str_upper(char* text);
void str_copy_cut(char* dest, size_t size, const char* text);  // at most size - 1 bytes, terminated
char* str_trim_copy(const char* text);  // from tmp_alloc
char* str_trim(char* text);
const char* str_find_outside_pairs(const char* text, const char* what, const char* pairs);
void str_basename(char* dest, const char* path);
void str_build_path(char* dest, const char* path, const char* dir, const char* prefix, const char* ext,
                    const char* suffix);
