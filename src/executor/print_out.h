// The outputs of the PRINT family and the inputs of the INPUT family, and the places where
// the file layer and the PRINT USING formatter plug in.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/variant.h"

enum : int { OUT_CONSOLE = 0, OUT_FILE = 1, OUT_LOG = 2, OUT_STRING = 3 };

struct PrintTarget {
    int32_t file;  // OUT_FILE: the file number
    Variant* text; // OUT_STRING: the string being built
};

void print_text(const char* text, int kind, PrintTarget target);
void print_bytes(const char* bytes, int32_t n, int kind, PrintTarget target);
void print_value(const Variant* v, int kind, PrintTarget target);

// The file layer's text channel for PRINT # and INPUT #; unset entries mean no files.
struct FileChannel {
    bool (*is_open)(int32_t file);
    void (*write)(int32_t file, const char* bytes, int32_t n);
    int (*read_byte)(int32_t file);  // the next byte, or -1 at the end of the file
    // One INPUT # line: up to a line feed outside double quotes, carriage returns dropped;
    // false after an error. Null: the line is read with read_byte.
    bool (*read_line)(int32_t file, std::string* out);
};
extern FileChannel file_channel;

// The PRINT USING formatter: parse keeps a format for later statements; number and text
// write one value through it with print_text.
struct PrintUsing {
    void (*parse)(const char* format);
    void (*number)(double x, int kind, PrintTarget target);
    void (*text)(const char* s, int kind, PrintTarget target);
};
extern PrintUsing print_using;

// Reads a console line into buffer; false (with the error raised) at the end of input or
// when the run is stopping.
bool console_read_line(char* buffer, int size);
