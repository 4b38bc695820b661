// The value cell of every running program: variables, array elements, evaluator operands.
#pragma once
#include <cstdint>

enum : uint8_t {
    VT_INT = 0,   // signed 32-bit integer
    VT_REAL = 2,  // IEEE double
    VT_STR = 3,   // owned NUL-terminated text
    VT_ARRAY = 4, // owned element storage of Variant records
};

inline constexpr int VARIANT_MAX_DIMS = 6;

// The longest text a value holds. Every join and text builder refuses a longer result with
// "Invalid parameter", so text sizes always fit the 32-bit size field.
inline constexpr int64_t VARIANT_TEXT_MAX = int64_t(1) << 30;
// False, with "Invalid parameter", when a text of n bytes would pass VARIANT_TEXT_MAX.
[[nodiscard]] bool value_text_fits(uint64_t n);

// A record of 16 bytes, so that array elements are small and values move in two words. The
// bounds of an array live in front of its element storage (ArrayBounds).
struct Variant {
    uint8_t type;   // VT_*
    int8_t konst;   // nonzero: created by CONST, may not be assigned
    uint8_t dims;   // array: number of dimensions, 1..6
    uint8_t pad_;
    int32_t size;   // string: recorded size (length+1, or length for literals); array: element count
    union {
        int32_t i;
        double r;
        char* s;
        Variant* a;  // array: element 0, right after the array's ArrayBounds
    };
};
static_assert(sizeof(Variant) == 16, "a Variant is two words");

// The bounds of every dimension of an array, at the start of its storage block; an empty
// array has a block that holds only them.
struct ArrayBounds {
    int32_t lower[VARIANT_MAX_DIMS];
    int32_t upper[VARIANT_MAX_DIMS];
};

inline ArrayBounds* value_bounds(const Variant* v) { return reinterpret_cast<ArrayBounds*>(v->a) - 1; }
inline int32_t* value_lower(const Variant* v) { return value_bounds(v)->lower; }
inline int32_t* value_upper(const Variant* v) { return value_bounds(v)->upper; }

// OPTION BASE: lower bound of every dimension this module creates; survives between programs.
extern int32_t array_base;

// Creation and release
void value_reset(Variant* v);
Variant* value_alloc();
void value_release(Variant* v);
void value_free(Variant* v);              // value_release, then frees the record from value_alloc
Variant* value_duplicate(const Variant* v);
void value_assign(Variant* dest, const Variant* src);

// Setting values
void value_put_int(Variant* v, int32_t i);
void value_put_real(Variant* v, double x);
void value_put_text(Variant* v, const char* text);
void value_put_bytes(Variant* v, const char* bytes, int32_t n); // like put_text for n bytes (may hold no NUL)
void value_make_text(Variant* v, const char* text);
void value_empty_text(Variant* v);
void value_append_text(Variant* v, const char* text);
void value_from_ints(Variant* v, const int32_t* values, int32_t n);
void value_from_reals(Variant* v, const double* values, int32_t n);
void value_from_texts(Variant* v, const char* const* texts, int32_t n);
void value_from_input(const char* text, Variant* v);

// Reading values
int32_t value_as_int(const Variant* v);
double value_as_real(const Variant* v);
void value_to_text(Variant* v);
const char* value_text_of(Variant* v);
int32_t value_length(const Variant* v);
int value_is_blank(const Variant* v);
int value_is_true(const Variant* v);
int value_sign(const Variant* v);
Variant* value_element(Variant* v, int32_t n);

// Arithmetic and comparison
void value_increment(Variant* v, const Variant* w);
void value_plus(Variant* result, const Variant* a, const Variant* b);
int value_compare(const Variant* a, const Variant* b);

// Array shaping
void value_make_vector(Variant* v, int32_t n);
void value_make_matrix(Variant* v, int32_t rows, int32_t cols);
Variant* value_new_matrix(int32_t rows, int32_t cols);
void value_set_count(Variant* v, int32_t n);
int32_t value_capacity(const Variant* v); // array: element records the storage can hold

inline bool value_is_number(const Variant* v) { return v->type == VT_INT || v->type == VT_REAL; }
