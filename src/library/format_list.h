// The format list of PRINT USING: literal texts, number pictures and string pictures cut from a
// format string, consumed one value at a time and wrapping around when the pictures run out.
#pragma once
#include <cstdint>

#include "executor/print_out.h"

inline constexpr int FMT_NODE_MAX = 127;

enum : uint8_t {
    FMT_LITERAL = 0,
    FMT_NUMBER = 1,
    FMT_STRING = 2,
};

struct FormatNode {
    char* text;    // the piece of the format string (tmp_alloc)
    uint8_t kind;  // FMT_*
};

struct FormatList {
    FormatNode nodes[FMT_NODE_MAX];
    int32_t count;     // nodes in use
    int32_t position;  // the node consumed next
};

extern FormatList fmt_list;

void fmt_parse(const char* format);
void fmt_clear_list();

// Output one value through the list: the literal texts before its picture, the value, and the
// literal texts after it unless the list wrapped.
void fmt_print_number(double x, int kind, PrintTarget target);
void fmt_print_string(const char* s, int kind, PrintTarget target);
