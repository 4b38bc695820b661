// Shared pieces of the string and array library's handlers, and their registration functions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/memmgr.h"
#include "runtime/variant.h"

// The texts an argument list hands over; each is freed when the handler returns, on every path.
struct ArgTexts {
    char* t[4] = {nullptr, nullptr, nullptr, nullptr};
    ArgTexts() = default;
    ArgTexts(const ArgTexts&) = delete;
    ArgTexts& operator=(const ArgTexts&) = delete;
    ~ArgTexts()
    {
        for (char* p : t)
            if (p)
                TMP_FREE(p);
    }
    std::string_view view(int k) const { return t[k] ? std::string_view(t[k]) : std::string_view(); }
};

// False, with "Invalid parameter", when a text of n bytes would pass the longest text a value holds.
inline bool strlib_text_fits(int64_t n)
{
    return n < 0 || value_text_fits(static_cast<uint64_t>(n));
}

inline void strlib_put_view(Variant* result, std::string_view s)
{
    if (value_text_fits(s.size()))
        value_put_bytes(result, s.data(), static_cast<int32_t>(s.size()));
}

// Registration of the handlers of each library file
void string_functions_register();
void string_cut_functions_register();
void string_query_functions_register();
void string_console_functions_register();
void array_functions_register();
void array_statements_register();
void string_statements_register();

// INPUT(n, file) reads through this once the file layer sets it: exactly count bytes into out,
// or false with an error raised (a file that is not open or too short, a negative count).
// Null until then: every file number is not open.
extern bool (*strlib_file_read)(int32_t file, int32_t count, std::string* out);

// An array variable a statement works on while a USE expression runs user code, which may
// resize or free that array: after such code the reference is found again and must still be
// the same array, so the statement never keeps a pointer into storage that has gone.
struct HeldArray {
    uint32_t ref_pc;   // where the variable reference starts in the code
    Variant* v;        // the array variable or element
    Variant* storage;  // its element storage when taken
    int32_t size;      // its element count when taken
    uint32_t calls;    // user-routine calls counted when last checked
};

// A required text argument into v, numbers turned into text; an array is refused with
// "Eval: Variable is an array", since its storage is no text. False after an error.
bool strlib_arg_text(Variant* v);

// The reference at pc, which must be a plain variable reference ("Type mismatch" otherwise);
// null after an error.
Variant* strlib_take_var(uint32_t* ref_pc);
void strlib_hold(HeldArray* h, uint32_t ref_pc, Variant* v);
// True when no user code ran since the last check, or the reference still finds the same
// array; otherwise raises "<what>: ARRAY CHANGED BY USE EXPRESSION".
bool strlib_still_held(HeldArray* h, const char* what);

// A USE clause at pc: consumed, with the start of its expression and the address after it.
struct UseClause {
    bool present;
    uint32_t expr_pc;
    uint32_t after_pc;
};
UseClause strlib_use_clause();
