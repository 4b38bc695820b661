// Readers of the arguments of built-in procedures and functions, read from the code at pc:
// expressions separated by BC_SEP codes that carry their separator character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/variant.h"

struct ArgEntry {
    Variant* var;        // the variable itself, or an evaluated value owned by the table
    uint8_t sep_before;  // variable entries: the separator read before it, 0 if none
    uint8_t sep_after;   // the allowed separator that followed the entry
    uint8_t owned;       // bit 0: var is owned by the table
};
inline constexpr int ARG_TABLE_MAX = 256;
inline constexpr size_t ARG_TABLE_BYTES = sizeof(ArgEntry) * ARG_TABLE_MAX;

struct ArgPoint {
    double x, y;
};
struct ArgIntPoint {
    int32_t x, y;
};

void arg_expr(Variant* v);
int32_t arg_int();
double arg_real();
void arg_text(Variant* v);
Variant* arg_var();
Variant* arg_array_var();
int arg_is_var();
int arg_separator();
void arg_comma();
void arg_semicolon();
void arg_hash();
bool arg_missing();  // pc is where a value is required but none is given (no error raised)
// After evaluating an item that started at before: true, with the end-of-statement error,
// when nothing was read because the code there is no expression; keeps item loops finite.
bool arg_stuck(uint32_t before);

ArgPoint arg_point();
ArgIntPoint arg_int_point();
int32_t arg_polyline(ArgPoint** out);
int32_t arg_int_polyline(ArgIntPoint** out);

int arg_table(ArgEntry** out, const char* allowed = nullptr);
void arg_table_free(ArgEntry* table, int count);

// A text argument read in place (letter T/t): the text of a text variable, or the evaluated
// text itself, without the copy an S argument makes. Valid while no user code runs and no
// variable changes, so only handlers that read their arguments at once take it.
struct ArgText {
    const char* text = nullptr;  // null when absent
    char* owned = nullptr;       // a text the argument list handed over, freed here
    int64_t counted = 0;         // bytes of the copy an S argument would hold, still counted
    size_t length = 0;           // the text's length, when known (known is set)
    bool known = false;
    ArgText() = default;
    ArgText(const ArgText&) = delete;
    ArgText& operator=(const ArgText&) = delete;
    ~ArgText();
    std::string_view view() const {
        if (!text) return {};
        return known ? std::string_view(text, length) : std::string_view(text);
    }
};

// Letters: I/i integer (int32_t*), F/f real (double*), S/s text (char**, a copy the caller
// frees with TMP_FREE), T/t text in place (ArgText*), P/p variable (Variant**); upper case
// required, lower case optional.
int arg_list(const char* format, ...);

void arg_skip_expr();

void use_expr_1(Variant* v, uint32_t use_pc);
void use_expr_2(Variant* v, Variant* w, uint32_t use_pc);
void use_expr_3(Variant* v, Variant* w, Variant* z, uint32_t use_pc);

int32_t int_clamp(double x, int32_t low, int32_t high);
